#pragma once
// Per-class multipliers of a car's driving (assets under "CarStats").
#include "game/race/CarClass.h"

#include "engine/core/Assets.h"

namespace Korvella::Core {

struct CarStats {
    CarClass carClass = CarClass::CarBalanced;
    float topSpeed = 1;
    float acceleration = 1;
    float handling = 1;
    float health = 1;   // divides incoming damage

    void Read(engine::AssetReader& r) {
        r("carClass", carClass);
        r.Optional("topSpeed", topSpeed);
        r.Optional("acceleration", acceleration);
        r.Optional("handling", handling);
        r.Optional("health", health);
        if (!(health > 0)) r.Fail("health", "must be above 0 (it divides damage)");
    }
};

} // namespace Korvella::Core
