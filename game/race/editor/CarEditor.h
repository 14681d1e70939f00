#pragma once
// An authoring switch: while enabled, forces a chosen model onto a car every frame, so a model
// being drawn or tuned can be seen on a real car.
#include "game/race/CarBodyData.h"

#include "engine/core/GameObject.h"

#include <memory>

namespace Korvella::Core {

class Car;

class CarEditor final : public engine::Behaviour {
public:
    engine::Ref<Car> car;   // the car to dress
    bool enable = false;
    std::shared_ptr<const CarBodyData> carBodyToTest;

    void Update() override;
};

} // namespace Korvella::Core
