// Korvella: the game executable. `korvella --help` lists the options.
#include "ZephylSDK/ingameads/ZephylInGameAdsSetup.h"
#include "ZephylSDK/ingameads/sample/InGameAdsSampleScene.h"
#include "engine/app/Application.h"
#include "game/core/GameScenes.h"
#include "game/core/dev/GameTests.h"

#include <cstdio>

int main(int argc, char** argv) {
    auto parsed = engine::Application::ParseCommandLine(argc, argv, "korvella");
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    return engine::Application::Run(*parsed.options, "Splash", [](const engine::AppOptions& options) {
        Korvella::Core::LoadTimeResets();
        Korvella::Core::GameTests::developerMode = options.dev;
        Korvella::Core::RegisterGameScenes();
        QuillfenZephylSDK::InstallInGameAds();
        if (options.dev) QuillfenZephylSDK::InGameAdsSampleScene::Register();   // the I hotkey opens it
    });
}
