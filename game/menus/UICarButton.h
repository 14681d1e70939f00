#pragma once
// One car tile of the garage: the car's picture, its selected frame and the badge of a new car.
// A locked car shows tinted and ignores presses.
#include "engine/core/Event.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menus/UICar.h"

#include <vector>

namespace Korvella::Core {

class UICarButton final : public engine::Behaviour {
public:
    bool inUse = false;
    engine::Ref<UICar> uiCar;
    engine::Ref<engine::RectTransform> snapToRect, rect;
    engine::AnimationCurve scalePopCurve = engine::AnimationCurve({{0, 0.6f}, {0.6f, 1.12f}, {1, 1}});
    engine::Ref<engine::Image> buttonImage;
    engine::Color unselectedColour{0.16f, 0.18f, 0.25f, 1}, selectedColour{1, 0.78f, 0.16f, 1};
    engine::Ref<engine::GameObject> notification;
    bool unlocked = false;
    const CarBodyData* carBodyData = nullptr;

    // The tile's template.
    static void Build(engine::GameObject& root);

    void Init(const CarBodyData& data);
    void OnSelectedCarChange(int id);
    void RefreshBadge();
    void OnPress();
    void ScalePop();
    void Idle() {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine SpinFast();
    std::vector<engine::Subscription> listening_;
    engine::Subscription click_;
};

} // namespace Korvella::Core
