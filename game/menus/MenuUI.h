#pragma once
// The one user-interface director of the program. GameManager creates it once and it
// survives every scene load. After each scene load its open sequence waits for the scene
// change to finish and then decides which menu layers show.
//
// Its layers are canvases under its root; a screen shows while its canvas is enabled. The
// tab bar switches the garage, home and challenges pages.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/NavigationMenu.h"

#include <array>

namespace Korvella::Core {

class LevelMap;
class GameplayMenu;
class SceneTransition;
class XPMenu;

enum class HomeScreenState { Home = 0, Events = 1, CarSelect = 2 };

class MenuUI final : public engine::Behaviour {
public:
    static inline engine::Ref<MenuUI> instance;

    // The eighteen menu layers, in their declaration order.
    MenuCanvas coinMenuCanvas, startMenuMenuCanvas, pauseMenuCanvas, settingsMenuCanvas, gameplayMenuCanvas,
        coDriverMenuCanvas, countInMenuCanvas, xpMenuCanvas, endMultiplier, endScreen, carSelect, raceResults,
        youLostScreen, levelMap, navigationMenuScreen, carProgressMenuScreen, giftMenuScreen, taskListMenuScreen;
    engine::Ref<engine::Image> touchBlocker, endBlackOut;
    engine::Ref<engine::Canvas> canvas, settingsCanvas, pauseCanvas;
    engine::Ref<NavigationMenu> navigationMenu;
    engine::Ref<LevelMap> levelMapMenu;
    engine::Ref<GameplayMenu> gameplayMenu;
    engine::Ref<Korvella::Core::XPMenu> XPMenu;
    engine::Template giftRevealTemplate;
    bool skipSplash = true;
    HomeScreenState homeScreenState = HomeScreenState::Home;
    engine::Event<> OnSceneLoaded;
    engine::Event<bool> OnTabOpened;

    static void OnLaunch() { instance.reset(); }
    static void Init() { instance.reset(); }

    // The layers in the order creation disables them.
    std::array<MenuCanvas*, 18> LayersInDisableOrder();

    void OpenSequence();
    // Hands over to the race or the menus once the scene change has finished; the open
    // sequence's layer choices come with the screens.
    engine::Routine OpenSequenceRoutine();
    void StopMusic() {}
    // The root canvas on (a developer return button, the wreck and pause flows), or flipped.
    void EnableCanvas();
    void ToggleCanvas();

    // Switches the tab pages; the page already selected opens and closes nothing.
    void SetPage(NavigationPage page);
    void ShowCurrency(bool show);
    void OpenCoinsMenu() { coinMenuCanvas.Open(); }
    void OpenSettings() { settingsMenuCanvas.Open(); }
    void OpenCarSelect() { carSelect.Open(); }
    void CloseSettings();
    // Swallows every touch of the menus while set.
    static void Block(bool block);
    // The gift-box reveal, for a car drawn when it opens or for a given car.
    engine::GameObject* WinGift();
    engine::GameObject* WinGift(int carId);

    // The race's hand-overs and layer switches.
    void OpenPauseMenu() { pauseMenuCanvas.Open(); }
    void ClosePauseMenu();
    void CloseGameplay();
    void OpenStartMenu();
    // The home page's play: the tab bar and the home page close and the race loads.
    void OpenLevel(int levelNumber);
    void ToGameplayFromEventList();
    void OnPlayDefaultEvent();
    void NextRace();
    void BackFromLevelMap();
    void CarSelectBack();
    void CarSelectFromLevelMap();
    // The player crossed the finish line; the arguments are not used.
    void OnPlayerFinished();
    // The end screen has finished: back to menu mode.
    void FinishedEndScreen();
    void OpenEndScreen() { endScreen.Open(); }
    // The end chain a scene may bind: the coin multiplier, the car progress, the results.
    void OpenEndMultiplier() { endMultiplier.Open(); }
    // The coin multiplier has finished: the car in progress, or the end screen without one.
    void FinishedEndCoins();
    void ProgressContinue();
    void CloseResults() { raceResults.Close(); }
    // The black overlay around the end of a race, faded in to 0.8 or out over 0.5 s of real time.
    void ShowEndBlackOut();
    void HideEndBlackOut();
    // The tutorial race reached its first checkpoint: the race screen again, with the nitro hint.
    void TutorialCheckpoint();
    // The player's car was wrecked: the wrecked screen opens and the game slows to a crawl.
    void GameOver();
    // The wrecked race continues: the wrecked screen closes, the player's car is restored, and
    // the race screen and the game speed come back once any advert has closed.
    void Restore();
    // From the wrecked screen: the race again, the menus, or (declined) the island map.
    void OnRetryFromGameOver();
    void OnExitFromGameOver();
    void NoContinueOnDeath();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine EndSequence();
    engine::Routine RestoreRoutine();
    // Closes the wrecked screen and the race screens, shows the director again (in menu mode
    // when `toMenus`), changes the scene with `load` and reopens the layers.
    void LeaveWreck(bool toMenus, void (*load)(SceneTransition&));
    engine::Routine CompleteTasks(bool all);
    engine::Routine FadeImageIn(float duration, float from, float to);
    engine::RoutineHandle blackOutFade_;

    engine::Subscription playerFinished_;
};

} // namespace Korvella::Core
