#pragma once
// One entry of the car catalogue board: a display car in the model's body, its name and price.
#include "game/race/CarBodyData.h"
#include "game/race/editor/WorldText.h"

#include "engine/core/GameObject.h"

namespace Korvella::Core {

class CarBody;

class CarManagerCar final : public engine::Behaviour {
public:
    engine::Ref<CarBody> car;   // a display car
    engine::Ref<WorldText> carName, carPrice;
    const CarBodyData* useThePencilToEditThis = nullptr;   // the entry's model, to open it from the board

    void Init(const CarBodyData& data);
};

} // namespace Korvella::Core
