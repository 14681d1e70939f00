#pragma once
// The wrecked screen: shown when the player's car is wrecked, while the game runs slowed. The
// player either watches a rewarded advert to continue with a restored car, or declines and
// banks the race's coins before the game returns to the island map. Everything here runs on
// real time.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/menus/MenuScreen.h"

#include <vector>

namespace Korvella::Core {

class YouLostScreen final : public MenuScreen {
public:
    engine::Ref<engine::Label> title;
    engine::Ref<engine::Button> continueButton, noThanksButton;
    engine::Ref<engine::Image> bgImage;
    engine::AnimationCurve scalePopCurve = engine::AnimationCurve({{0, 0.6f}, {0.6f, 1.15f}, {1, 1}});
    std::vector<engine::Subscription> bindings;   // the screen's buttons

    static YouLostScreen& Create(engine::GameObject& layer);

    void OpenScreen() override;
    void CloseScreen(engine::Canvas& canvas) override;

    void OnContinue();
    void OnNoThanks();
    void OnRetry();
    void OnExit();

private:
    engine::Routine Opening();
    engine::Routine Decline();
    engine::Routine Pop(engine::Ref<engine::RectTransform> rect);
    engine::RoutineHandle opening_;
};

} // namespace Korvella::Core
