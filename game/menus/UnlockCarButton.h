#pragma once
// The label of the garage's buy button: the coin icon and the next car's price; it pops to
// say the player can afford a car. The press itself is handled by the car list.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Korvella::Core {

class UnlockCarButton final : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> _transform;
    engine::AnimationCurve scalePopCurve = engine::AnimationCurve({{0, 1}, {0.3f, 1.2f}, {0.6f, 0.95f}, {1, 1}});
    float scalePopDuration = 1;
    engine::Ref<engine::Label> amountText;
    engine::Ref<engine::Image> currencyIcon;
    std::shared_ptr<engine::Sprite> coinSprite;

    void Init(int price);
    void ScalePop();
    void OnClick() {}

private:
    engine::Routine Pop();
};

} // namespace Korvella::Core
