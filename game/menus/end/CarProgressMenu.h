#pragma once
// The car-progress screen of the end chain the director opens on demand: the bar towards the
// car in progress moves on by a level's share, and a full bar hands the car over. A rewarded
// advert fills the bar at once.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/UICar.h"

#include <vector>

namespace Korvella::Core {

class CarProgressMenu final : public MenuScreen {
public:
    engine::Ref<engine::Label> carTitle;
    engine::Ref<engine::RectTransform> carContainer;
    engine::Ref<UICar> carBody;
    engine::Ref<engine::RectTransform> congratsRect;
    engine::Ref<engine::RectTransform> progressFill;
    engine::Ref<engine::Image> progressFillImage;
    engine::Ref<engine::Label> progressPercent;
    engine::Ref<engine::RectTransform> getNowButton, continueButton;
    engine::Ref<engine::RectTransform> progressRect;
    engine::Color notUnlockedColor{1, 0.92156863f, 0.015686275f, 1}, unlockedColor{0, 1, 0, 1};
    engine::AnimationCurve scalePopCurve = engine::AnimationCurve({{0, 1}, {0.35f, 1.25f}, {0.7f, 0.95f}, {1, 1}});
    std::vector<engine::Subscription> bindings;   // the screen's buttons

    // Builds the screen's layout on its layer and returns the screen.
    static CarProgressMenu& Create(engine::GameObject& layer);

    void OpenScreen() override;
    // A rewarded advert fills the bar and hands the car over; once per opening.
    void OnGetNow();
    // On to the results screen; once per opening.
    void OnContinue();

private:
    engine::Routine OpenSequence();
    engine::Routine GetNowSequence();
    void SetProgressBar(int percent);
    engine::Routine CountProgress(int from, int to);
    // Shows the object and pops it.
    void ShowPopped(const engine::Ref<engine::RectTransform>& rect);
    void Pop(const engine::Ref<engine::RectTransform>& rect);
    void UnlockTheCar();

    bool gettingNow_ = false, continued_ = false;
    engine::RoutineHandle sequence_;
};

} // namespace Korvella::Core
