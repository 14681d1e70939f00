#pragma once
// The race screen over a race: the top-left panel, the progress line, the health panel, the
// pause button and the nitro panel slide in from the screen edges when it opens and out when
// it closes; it switches the time-trial countdown by the event's three-star kind.
#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/data/EventCoinType.h"
#include "game/race/hud/EventCoinsUI.h"
#include "game/menus/MenuScreen.h"
#include "game/race/hud/UIProgressLine.h"
#include "game/race/hud/UITimeTrailTime.h"

#include <functional>
#include <string>
#include <vector>

namespace Korvella::Core {

struct DailyEvent;
class NitroControls;

class GameplayMenu final : public MenuScreen {
public:
    static inline engine::Ref<GameplayMenu> instance;

    struct Panel {
        engine::Ref<engine::RectTransform> rect;
        glm::vec2 from, to;   // hidden, shown
    };
    Panel topLeft{{}, {-500, -100}, {50, -100}}, progressLine{{}, {200, 200}, {0, 200}},
        tasksRect{{}, {-40, 600}, {-40, -100}}, healthRect{{}, {-400, 482}, {0, 482}},
        pauseRect{{}, {-200, -407}, {46, -407}}, nitroRect{{}, {-400, 24}, {0, 24}};
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<UIProgressLine> uiProgressLine;
    engine::Ref<UITimeTrailTime> timeTrailTime;
    std::vector<engine::Subscription> bindings;   // the screen's buttons
    engine::Ref<engine::GameObject> tutorialObject, takeDownObject;
    engine::Ref<engine::Animator> tutorialAnimator, takeDownAnimator;
    engine::Ref<engine::Label> introTitle, introSubTitle;
    // Makes one event-coin popup under the popups' container.
    std::function<EventCoinsUI*()> eventCoinsUITemplate;

    struct EventCoinDisplay {
        std::string label;
        int amount = 0;
    };
    std::vector<EventCoinDisplay> eventCoins;   // the popup queue, first shown first
    engine::Ref<engine::RectTransform> coinsRect, coinCenterPos;   // the coins counter and where it flies to
    glm::vec2 coinsInitPos{0, 0};
    engine::Ref<engine::Image> touchPlate;       // the picture of the touch area
    engine::Ref<NitroControls> nitroControls;    // the nitro plates

    void Awake() override;
    void OnDestroy() override;
    void OpenScreen() override;
    void CloseScreen(engine::Canvas& layer) override;
    // The player's car is wrecked: the line, the nitro and task panels leave.
    void GameOver();
    // A car was taken down: the banner plays its in-and-out.
    void TakeDown();
    // Queues a popup for coins the race earned; only take-downs, jump spins and top speed show.
    void DoEventCoins(EventCoinType eventCoin, int amount);
    // The jump-spin hint of the hint picture.
    void ShowJumpFTUE(bool show);
    // The player's first touch outside the tutorial hides the hint picture.
    void HideStart();
    // The tutorial's nitro hint, after its first checkpoint.
    void ShowNitro();
    // The coins counter back in its place, or grown and flown to the middle (scene bindings).
    void ResetCoins();
    void MoveCoinsToEndPos(float duration);
    void ToggleNitro(bool, bool) {}

private:
    engine::Routine EventCoinsRoutine();
    engine::Routine IntroTitle();
    engine::Routine TakeDownRoutine();
    engine::Routine RollingStartHint();
    engine::Routine TutorialHints();
    engine::Routine TouchPlateFade();
    engine::Routine NitroHint();
    void Hint(const std::string& state);

    engine::RoutineHandle eventCoinsRoutine_, rollingStartHint_, coinsScale_, coinsMove_;
    engine::Subscription jumpSpinHint_;
    void Slide(Panel& panel, bool in);
    static void Place(Panel& panel, bool shown);
    static const DailyEvent* RaceEvent();
    static bool ShowsHealth();
};

} // namespace Korvella::Core
