#include "game/menus/MenuUI.h"

#include "engine/core/Singleton.h"
#include "engine/platform/Random.h"
#include "game/core/GameManager.h"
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
    if (auto* manager = GameManager::instance.lock())
        playerFinished_ = manager->OnPlayerFinished.Add([this](int, const std::string&) { OnPlayerFinished(); });
    homeScreenState = HomeScreenState::Home;
    OpenSequence();
}

void MenuUI::OnDestroy() {
    engine::Unregister(instance, *this);
}

void MenuUI::OpenSequence() { StartRoutine(OpenSequenceRoutine()); }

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

void MenuUI::ClosePauseMenu() {
    if (auto* c = pauseCanvas.lock()) c->SetEnabled(false);
}

void MenuUI::CloseGameplay() {
    gameplayMenuCanvas.Close();
    coinMenuCanvas.Close();
}

void MenuUI::EnableCanvas() {
    if (auto* c = canvas.lock()) c->SetEnabled(true);
}

void MenuUI::ToggleCanvas() {
    if (auto* c = canvas.lock()) c->SetEnabled(!c->enabled());
}

void MenuUI::OpenStartMenu() {
    xpMenuCanvas.Close();
    countInMenuCanvas.Close();
    coDriverMenuCanvas.Close();
    homeScreenState = HomeScreenState::Home;
    OpenSequence();
}

void MenuUI::WinGift() {
    if (giftRevealTemplate) engine::GameObject::Instantiate(giftRevealTemplate, nullptr, "Gift Reveal");
}

void MenuUI::OnPlayerFinished() {
    if (GameVars::inMenu) return;
    auto* manager = GameManager::instance.lock();
    if (manager && manager->EventCoins() <= 9)
        manager->GetEventCoins(EventCoinType::Pickup, engine::Random::Range(10, 20));
    StartRoutine(EndSequence());
}

engine::Routine MenuUI::EndSequence() {
    gameplayMenuCanvas.Close();
    co_await engine::WaitForSeconds{0.2f};
    if (GameVars::tutorialLevel == -1) endScreen.Open();
    // The tutorial's own end comes with the end screens.
}

} // namespace Korvella::Core
