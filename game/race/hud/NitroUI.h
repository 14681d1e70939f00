#pragma once
// The nitro bar of the race screen. It follows the player's car: the front fill takes the
// charge at once and a second fill trails it. A higher nitro upgrade gives a taller bar.
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Korvella::Core {

class Car;

class NitroUI final : public engine::Behaviour {
public:
    static inline engine::Ref<NitroUI> instance;

    bool hasCar = false;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<Car> player;
    float minHeight = 340, maxHeight = 600;
    engine::Ref<engine::RectTransform> by1Mask, by1Image, layer1Mask, layer1Image, layer2Mask, layer2Image;
    float barHeight = 340, lerpedBarHeight = 0;

    // The bar's full height for a nitro upgrade's progress 0..1.
    float BarHeightFor(float upgradeT) const;

    void Start() override { instance = this; }
    void Update() override;

    void SetCar(Car& car, float upgradeT);
    void RemoveCar() { hasCar = false; }

private:
    void SetHeight(engine::RectTransform* bar, float height);
};

} // namespace Korvella::Core
