/*
 * Opens and closes the game's screens and keeps them in step with the flags in GameVars and with
 * scene loads. The central path is OpenSequence, which waits for a scene transition to end and
 * then opens the race layers or the menu layers, depending on GameVars::inMenu. Code that switches
 * between race and menus therefore sets that flag before calling it. A race ends through
 * OnPlayerFinished and EndSequence, or through GameOver; from a wreck, Restore resumes the race,
 * while the retry and exit calls go through LeaveWreck back to OpenSequence.
 */
#include "game/menus/MenuUI.h"

#include "engine/core/Singleton.h"
#include "engine/platform/Random.h"
#include "game/core/GameManager.h"
#include "game/core/dev/GameTests.h"
#include "game/core/GameVars.h"
#include "game/core/SceneTransition.h"
#include "game/core/ads/Analytics.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/menus/EventsTaskList.h"
#include "game/menus/GiftReveal.h"
#include "game/menus/map/LevelMap.h"
#include "game/core/save/SaveSystem.h"
#include "game/race/Car.h"
#include "game/race/TrackManager.h"
#include "game/race/hud/GameplayMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"

#include <algorithm>


namespace Korvella::Core {

// The array size and the list must change together: with fewer entries than 18 the rest would be
// null pointers, which Awake dereferences.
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
    // Disables the canvases directly instead of calling Close, so CloseScreen does not run on
    // screens that were never opened.
    for (MenuCanvas* layer : LayersInDisableOrder())
        if (auto* c = layer->canvas.lock()) c->SetEnabled(false);
    if (auto* manager = GameManager::instance.lock())
        playerFinished_ = manager->OnPlayerFinished.Add([this](int, const std::string&) { OnPlayerFinished(); });
    homeScreenState = HomeScreenState::Home;
    OpenSequence();
    // The menu is passed as a parameter, not captured: parameters are kept in the coroutine's
    // frame, while captures would live in the temporary lambda, which is gone by the time the
    // routine resumes.
    if (GameTests::Switches().testGiftRevealUI)
        StartRoutine([](MenuUI& self) -> engine::Routine {
            for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
            co_await engine::WaitForSecondsRealtime{2};
            self.WinGift();
        }(*this));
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
    // Checked only after the transition has ended. The map scene counts as being in the menus
    // whatever the caller had set, and it also brings the speed back to 1 after a wreck slowed it.
    if (GameVars::scene == Scene::MapScreen) {
        GameVars::inMenu = true;
        GameVars::gameSpeed = 1;
    }
    co_await engine::WaitForSecondsRealtime{0.25f};
    if (!GameVars::inMenu) {
        gameplayMenuCanvas.Open();
        // A tutorialLevel of -1 means no tutorial is running; a tutorial race starts without the
        // count-in and the co-driver layer.
        if (GameVars::tutorialLevel == -1) {
            countInMenuCanvas.Open();
            coDriverMenuCanvas.Open();
        }
    } else if (skipSplash) {
        levelMap.Open();
        if (auto* home = levelMapMenu.lock()) home->Init();
        coinMenuCanvas.Open();
        navigationMenuScreen.Open();
        if (auto* nav = navigationMenu.lock()) nav->SetPage(NavigationPage::Home);
    } else {
        coinMenuCanvas.Open();
    }
    const GameTests& switches = GameTests::Switches();
    // The switches run one after another in this routine, so their waits add up: with only
    // skipToCarSelect and openSettings set, the settings open 3 s after the layers above.
    if (switches.skipToCarSelect) {
        co_await engine::WaitForSecondsRealtime{1};
        SetPage(NavigationPage::CarSelect);
    }
    if (switches.completeSomeTasks) co_await CompleteTasks(false);
    if (switches.completeAllTasks) co_await CompleteTasks(true);
    if (switches.openTasksMenu) {
        co_await engine::WaitForSecondsRealtime{1};
        SetPage(NavigationPage::Events);
    }
    if (switches.openSettings) {
        co_await engine::WaitForSecondsRealtime{2};
        settingsMenuCanvas.Open();
    }
}

// Developer progress on the active task page: a random part of each task, or all of it, one
// count a frame, then saved.
engine::Routine MenuUI::CompleteTasks(bool all) {
    if (!EventsTaskList::activeList) co_return;
    // The loop below spans many frames, so it walks a copy of the tasks and is not disturbed if
    // the active list changes meanwhile.
    const auto tasks = EventsTaskList::activeList->tasks;
    for (const auto& task : tasks) {
        int amount = all ? task.count : engine::Random::Range(0, task.count);
        if (!all) engine::Log::Info("amount: " + std::to_string(amount));
        for (int i = 0; i < amount; ++i) {
            EventsTaskList::RegisterTaskComplete(task.nitroCharge);
            co_await engine::NextFrame{};
        }
    }
    EventsTaskList::Save();
}

void MenuUI::SetPage(NavigationPage page) {
    auto* nav = navigationMenu.lock();
    // Read before the tab bar moves on, because the page being left decides which layer to close.
    // Going from Home to Events, for example, closes levelMap and opens taskListMenuScreen.
    // Without a tab bar the page counts as CarSelect.
    NavigationPage cur = nav ? nav->currentPage : NavigationPage::CarSelect;
    if (nav) nav->SetPage(page);
    const char* scene = nullptr;
    switch (page) {
    case NavigationPage::Events:
        if (cur == NavigationPage::Events) return;
        if (cur == NavigationPage::Home) levelMap.Close();
        if (cur == NavigationPage::CarSelect) carSelect.Close();
        taskListMenuScreen.Open();
        // True for the two side pages, false for Home.
        OnTabOpened.Invoke(true);
        scene = "Task List";
        break;
    case NavigationPage::Home:
        if (cur == NavigationPage::Events) taskListMenuScreen.Close();
        if (cur == NavigationPage::Home) return;
        if (cur == NavigationPage::CarSelect) carSelect.Close();
        levelMap.Open();
        OnTabOpened.Invoke(false);
        scene = "Map Scene";
        break;
    case NavigationPage::CarSelect:
        if (cur == NavigationPage::CarSelect) return;
        if (cur == NavigationPage::Home) levelMap.Close();
        if (cur == NavigationPage::Events) taskListMenuScreen.Close();
        carSelect.Open();
        OnTabOpened.Invoke(true);
        scene = "Car Select";
        break;
    default: throw ArgumentOutOfRangeError("page", std::to_string(int(page)));
    }
    Analytics::data.scene = scene;
}

void MenuUI::ShowCurrency(bool show) {
    if (show) coinMenuCanvas.Open();
    else coinMenuCanvas.Close();
}

void MenuUI::CloseSettings() {
    // Turns off the canvas alone; the settings screen's CloseScreen is not called on this path.
    if (auto* c = settingsCanvas.lock()) c->SetEnabled(false);
}

void MenuUI::Block(bool block) {
    // Works on the registered instance, so the call has no effect while there is no director.
    if (auto* self = instance.lock())
        if (auto* blocker = self->touchBlocker.lock()) blocker->SetEnabled(block);
}

engine::GameObject* MenuUI::WinGift() {
    // The template is set by BuildMenuDirector; callers have to expect null when it is not.
    if (!giftRevealTemplate) return nullptr;
    return &engine::GameObject::Instantiate(giftRevealTemplate, nullptr, "GiftReveal");
}

engine::GameObject* MenuUI::WinGift(int carId) {
    engine::GameObject* gift = WinGift();
    // The id is set right after creation, well before the player can open the box and OnReveal
    // reads it.
    if (gift)
        if (auto* reveal = gift->GetComponent<GiftReveal>()) reveal->SetCarID(carId);
    return gift;
}

void MenuUI::ClosePauseMenu() {
    if (auto* c = pauseCanvas.lock()) c->SetEnabled(false);
}

void MenuUI::CloseGameplay() {
    gameplayMenuCanvas.Close();
    coinMenuCanvas.Close();
}

void MenuUI::OpenStartMenu() {
    xpMenuCanvas.Close();
    countInMenuCanvas.Close();
    coDriverMenuCanvas.Close();
    homeScreenState = HomeScreenState::Home;
    OpenSequence();
}

void MenuUI::OpenLevel(int levelNumber) {
    navigationMenuScreen.Close();
    GameVars::selectedEvent = levelNumber;
    GameVars::inMenu = false;
    GameVars::isDemoScene = false;
    levelMap.Close();
    ToGameplayFromEventList();
}

void MenuUI::ToGameplayFromEventList() {
    coinMenuCanvas.Close();
    // The load starts before OpenSequence, whose wait then holds the race layers back until the
    // transition is over.
    if (auto* transition = SceneTransition::instance.lock()) transition->LoadScene();
    OpenSequence();
}

void MenuUI::OnPlayDefaultEvent() {
    levelMap.Open();
    navigationMenuScreen.Open();
    if (auto* nav = navigationMenu.lock()) nav->SetPage(NavigationPage::Home);
}

void MenuUI::NextRace() {
    coinMenuCanvas.Open();
    raceResults.Close();
    if (auto* home = levelMapMenu.lock()) home->Init();
    OnPlayDefaultEvent();
}

void MenuUI::BackFromLevelMap() {
    navigationMenuScreen.Close();
    GameVars::inMenu = true;
    homeScreenState = HomeScreenState::Home;
    levelMap.Close();
    startMenuMenuCanvas.Open();
}

void MenuUI::CarSelectBack() {
    levelMap.Open();
    carSelect.Close();
}

void MenuUI::CarSelectFromLevelMap() {
    levelMap.Close();
    carSelect.Open();
    if (auto* nav = navigationMenu.lock()) nav->SetPage(NavigationPage::CarSelect);
}

void MenuUI::OnPlayerFinished() {
    if (GameVars::inMenu) return;
    // Must come before EndSequence starts, since its tutorial branch pays out EventCoins. A finish
    // with ten coins or more skips this.
    auto* manager = GameManager::instance.lock();
    if (manager && manager->EventCoins() <= 9)
        manager->GetEventCoins(EventCoinType::Pickup, engine::Random::Range(10, 20));
    StartRoutine(EndSequence());
}

void MenuUI::TutorialCheckpoint() {
    gameplayMenuCanvas.Open();
    if (auto* screen = gameplayMenu.lock()) screen->ShowNitro();
}

void MenuUI::Restore() {
    youLostScreen.Close();
    if (auto* car = Car::player.lock()) car->Restore();
    StartRoutine(RestoreRoutine());
}

// Real time: the game runs slowed after the wreck until the very end.
engine::Routine MenuUI::RestoreRoutine() {
    // Without an ad the gameplay layer returns after 2 s, and the normal camera priority and speed
    // after 3 s. An open ad holds up everything behind it.
    co_await engine::WaitForSecondsRealtime{1};
    while (GameVars::adOpen) co_await engine::NextFrame{};
    co_await engine::WaitForSecondsRealtime{1};
    gameplayMenuCanvas.Open();
    co_await engine::WaitForSecondsRealtime{1};
    if (auto* manager = TrackManager::instance.lock()) manager->deathCam.priority = 0;
    GameVars::gameSpeed = 1;
}

engine::Routine MenuUI::EndSequence() {
    gameplayMenuCanvas.Close();
    co_await engine::WaitForSeconds{0.2f};
    if (GameVars::tutorialLevel == -1) {
        endScreen.Open();
        co_return;
    }
    // The tutorial's own end: its coins and the first levels, then the menus.
    co_await engine::WaitForSeconds{2};
    if (auto* save = Save::SaveSystem::instance.lock()) {
        auto* manager = GameManager::instance.lock();
        save->IncrementCoins(manager ? manager->EventCoins() : 0, "After Tutorial", "Get Race Coins From tutorial", true);
        // With selectedEvent at 1, level 0 gets three stars and level 1 is unlocked.
        save->SetLevelStars(GameVars::selectedEvent - 1, 3);
        save->UnlockLevel(GameVars::selectedEvent);
    }
    if (auto* transition = SceneTransition::instance.lock()) co_await transition->AfterTutorial();
    GameVars::inMenu = true;
    GameVars::isDemoScene = true;
    OpenSequence();
}

void MenuUI::FinishedEndScreen() {
    endScreen.Close();
    GameVars::inMenu = true;
    GameVars::isDemoScene = true;
    OpenSequence();
}

void MenuUI::FinishedEndCoins() {
    endMultiplier.Close();
    auto* save = Save::SaveSystem::instance.lock();
    // A progressCarID of -1 means there is no car progress to show, so the end screen opens at
    // once, as it does without a save. Otherwise ProgressContinue leads on to the race results.
    if (!save || save->saveData.progressCarID == -1) endScreen.Open();
    else carProgressMenuScreen.Open();
}

void MenuUI::ProgressContinue() {
    carProgressMenuScreen.Close();
    raceResults.Open();
}

void MenuUI::ShowEndBlackOut() {
    // Stops a fade still under way, or two routines would write the panel's alpha in the same
    // frames.
    StopRoutine(blackOutFade_);
    blackOutFade_ = StartRoutine(FadeImageIn(0.5f, 0, 0.8f));
}

void MenuUI::HideEndBlackOut() {
    StopRoutine(blackOutFade_);
    blackOutFade_ = StartRoutine(FadeImageIn(0.5f, 0.8f, 0));
}

engine::Routine MenuUI::FadeImageIn(float duration, float from, float to) {
    auto setAlpha = [this](float alpha) {
        if (auto* image = endBlackOut.lock()) image->color = {0, 0, 0, alpha};
    };
    if (auto* image = endBlackOut.lock()) image->SetEnabled(true);
    setAlpha(from);
    for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::unscaledDeltaTime) {
        setAlpha(from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    setAlpha(to);
    // A faded-out panel is disabled, not just left transparent, so it does not go on covering the
    // screen.
    if (auto* image = endBlackOut.lock()) image->SetEnabled(to > 0);
}

void MenuUI::GameOver() {
    youLostScreen.Open();
    if (auto* screen = GameplayMenu::instance.lock()) screen->GameOver();
    // A twentieth of normal speed, which is why the waits that follow a wreck are counted in real
    // time.
    GameVars::gameSpeed = 0.05f;
    if (auto* analytics = Analytics::instance.lock()) analytics->LevelFailed(GameVars::selectedEvent);
    if (GameTests::Switches().testRestoreAfterDeath)
        StartRoutine([](MenuUI& self) -> engine::Routine {
            co_await engine::WaitForSecondsRealtime{5};
            self.Restore();
        }(*this));
}

// Shared way out of a wreck. The flags are set before the load and OpenSequence comes last, so it
// sees the new choice: a retry leaves inMenu as it was, the other exits set it. The load parameter
// is a plain function pointer, so the lambdas passed in cannot capture.
void MenuUI::LeaveWreck(bool toMenus, void (*load)(SceneTransition&)) {
    if (toMenus) {
        GameVars::inMenu = true;
        GameVars::isDemoScene = true;
    }
    // Runs the screen's own closing without disabling the canvas, unlike MenuCanvas::Close.
    if (auto* c = youLostScreen.canvas.lock())
        if (auto* s = youLostScreen.screen.lock()) s->CloseScreen(*c);
    raceResults.Close();
    CloseGameplay();
    EnableCanvas();
    if (auto* transition = SceneTransition::instance.lock()) load(*transition);
    OpenSequence();
}

void MenuUI::OnRetryFromGameOver() {
    LeaveWreck(false, [](SceneTransition& t) { t.LoadScene(); });
}

void MenuUI::OnExitFromGameOver() {
    LeaveWreck(true, [](SceneTransition& t) { t.LoadMenu(); });
}

void MenuUI::NoContinueOnDeath() {
    // The routine is started on the transition object, not on this menu, and OpenSequence follows
    // without awaiting it.
    LeaveWreck(true, [](SceneTransition& t) { t.StartRoutine(t.BackToIslandMap()); });
}

} // namespace Korvella::Core
