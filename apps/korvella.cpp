// Korvella: the game executable. `korvella --help` lists the options.
#include "ZephylSDK/ingameads/ZephylInGameAdsSetup.h"
#include "ZephylSDK/ingameads/sample/InGameAdsSampleScene.h"
#include "ZephylSDK/samples/CustomSampleScene.h"
#include "ZephylSDK/samples/DefaultSampleScene.h"
#include "ZephylSDK/samples/LegacySampleScene.h"
#include "engine/app/Application.h"
#include "game/core/GameScenes.h"
#include "game/core/dev/GameTests.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using Korvella::Core::GameTests;

// The first --switch the board does not have, as the line to print; empty when all are known.
std::string UnknownSwitch(const std::vector<std::string>& wanted) {
    const auto& known = GameTests::SwitchNames();
    for (auto& name : wanted) {
        if (std::find(known.begin(), known.end(), name) != known.end()) continue;
        std::string list;
        for (auto k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        return "korvella: no developer switch is named \"" + name + "\"; the switches: " + list + "\n";
    }
    return "";
}

} // namespace

int main(int argc, char** argv) {
    auto parsed = engine::Application::ParseCommandLine(argc, argv, "korvella");
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    if (std::string unknown = UnknownSwitch(parsed.options->switches); !unknown.empty()) {
        std::fputs(unknown.c_str(), stderr);
        return 2;
    }
    return engine::Application::Run(*parsed.options, "Splash", [](const engine::AppOptions& options) {
        Korvella::Core::LoadTimeResets();
        GameTests::developerMode = options.dev;
        GameTests::launchSwitches = options.switches;
        Korvella::Core::RegisterGameScenes();
        QuillfenZephylSDK::InstallInGameAds();
        if (options.dev) QuillfenZephylSDK::InGameAdsSampleScene::Register();   // the I hotkey opens it
        if (options.dev) QuillfenZephylSDK::DefaultSampleScene::Register();     // the Z hotkey opens it
        if (options.dev) QuillfenZephylSDK::CustomSampleScene::Register();      // from the default sample
        if (options.dev) QuillfenZephylSDK::LegacySampleScene::Register();      // Shift+Z opens it
    });
}
