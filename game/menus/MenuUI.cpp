#include "game/menus/MenuUI.h"

#include "engine/core/Singleton.h"
#include "game/core/dev/GameTests.h"
#include "game/core/GameVars.h"
#include "game/core/SceneTransition.h"

namespace Korvella::Core {

std::array<MenuCanvas*, 18> MenuUI::LayersInDisableOrder() {
    return {&carProgressMenuScreen, &giftMenuScreen, &youLostScreen, &coinMenuCanvas, &startMenuMenuCanvas,
            &pauseMenuCanvas, &settingsMenuCanvas, &gameplayMenuCanvas, &coDriverMenuCanvas, &countInMenuCanvas,
            &xpMenuCanvas, &endMultiplier, &endScreen, &carSelect, &raceResults, &levelMap, &navigationMenuScreen,
            &taskListMenuScreen};
}

void MenuUI::Awake() {
    if (!engine::RegisterPersistent(instance, *this)) return;
    if (GameTests::Switches().useTestRaceMaker) {
        GameVars::inMenu = false;
        GameVars::isDemoScene = false;
    }
    for (MenuCanvas* layer : LayersInDisableOrder())
        if (auto* c = layer->canvas.lock()) c->SetEnabled(false);
    homeScreenState = HomeScreenState::Home;
    OpenSequence();
}

void MenuUI::OnDestroy() {
    engine::Unregister(instance, *this);
}

void MenuUI::OpenSequence() { StartRoutine(OpenSequenceRoutine()); }

void MenuUI::EnableCanvas() {
    if (auto* c = canvas.lock()) c->SetEnabled(true);
}

void MenuUI::ToggleCanvas() {
    if (auto* c = canvas.lock()) c->SetEnabled(!c->enabled());
}

engine::Routine MenuUI::OpenSequenceRoutine() {
    OnSceneLoaded.Invoke();
    co_await engine::NextFrame{};
    while (SceneTransition::inTransition) co_await engine::NextFrame{};
    if (GameVars::scene == Scene::MapScreen) {
        GameVars::inMenu = true;
        GameVars::gameSpeed = 1;
    }
    co_await engine::WaitForSecondsRealtime{0.25f};
    if (!GameVars::inMenu) {
        gameplayMenuCanvas.Open();
        if (GameVars::tutorialLevel == -1) {
            countInMenuCanvas.Open();
            coDriverMenuCanvas.Open();
        }
    } else if (skipSplash) {
        levelMap.Open();
        coinMenuCanvas.Open();
        navigationMenuScreen.Open();
    } else {
        coinMenuCanvas.Open();
    }
}

} // namespace Korvella::Core
