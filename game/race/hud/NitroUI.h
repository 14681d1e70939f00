#pragma once
// The nitro bar of the race screen. It follows the player's car: the front fill takes the
// charge at once and a second fill trails it. A higher nitro upgrade gives a taller bar. A
// full tank and the race start pop it, a press of the button grows it while the nitro burns,
// and each charge earned adds a label to the stack beside it.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/race/hud/NitroLabels.h"

#include <vector>

namespace Korvella::Core {

class Car;

class NitroUI final : public engine::Behaviour {
public:
    static inline engine::Ref<NitroUI> instance;

    bool hasCar = false;
    engine::Ref<engine::RectTransform> rect;   // the part that pops and grows
    engine::AnimationCurve scalePopCurve = engine::AnimationCurve::EaseInOut(0, 1.3f, 1, 1);
    engine::Ref<Car> player;
    engine::Ref<NitroLabels> nitroLabels;
    float minHeight = 340, maxHeight = 600;
    engine::Ref<engine::RectTransform> by1Mask, by1Image, layer1Mask, layer1Image, layer2Mask, layer2Image;
    float barHeight = 340, lerpedBarHeight = 0;

    // The bar's full height for a nitro upgrade's progress 0..1.
    float BarHeightFor(float upgradeT) const;

    void Start() override { instance = this; }
    void Update() override;

    void SetCar(Car& car, float upgradeT);
    void RemoveCar() { hasCar = false; }
    void OnPress() {}

private:
    void SetHeight(engine::RectTransform* bar, float height);
    void Pop();
    engine::Routine Grow();
    engine::Routine Scale(float from, float to);

    std::vector<engine::Subscription> carEvents_;
    engine::RoutineHandle pop_, grow_;
};

} // namespace Korvella::Core
