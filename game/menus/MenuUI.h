#pragma once
// The one user-interface director of the program. GameManager creates it once and it
// survives every scene load. After each scene load its open sequence waits for the scene
// change to finish and then decides which menu layers show.
//
// This is the director's persistent shell: creation, the open sequence's waits and the menu
// layers it holds. The screens fill its layers as they arrive.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/menus/MenuScreen.h"

#include <array>

namespace Korvella::Core {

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

    // The race's hand-overs and layer switches.
    void OpenPauseMenu() { pauseMenuCanvas.Open(); }
    void ClosePauseMenu();
    void CloseGameplay();
    void EnableCanvas();
    void ToggleCanvas();
    void OpenStartMenu();
    // The player crossed the finish line; the arguments are not used.
    void OnPlayerFinished();
    // The gift-box reveal, made from its template when there is one.
    void WinGift();
    engine::Template giftRevealTemplate;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine EndSequence();

    engine::Subscription playerFinished_;
};

} // namespace Korvella::Core
