#pragma once
// The damage rule of anything that hurts a car on contact, as authored on a placeable template.
#include "engine/core/Assets.h"

#include <cstdint>

namespace Korvella::Core {

struct TrackObstacleData {
    float damageAtFullSpeed = 10;   // damage of a hit at the car's maximum speed
    bool fixRotationOnAwake = false;
    float velocitySkew = 0;         // authored; nothing reads it
    float maxSpeedSlowDown = 1;     // fraction of the car's extra-speed time taken away by a hit
    float slowDown = 1;             // fraction of the car's velocity taken away by a hit
    int32_t destructionPoints = 10; // combo points for the player's hit
    bool spinPlayerOut = false;
    bool isOil = false;             // contact starts the car's oil instead of damage

    void Read(engine::AssetReader& r) {
        r.Optional("damageAtFullSpeed", damageAtFullSpeed);
        r.Optional("fixRotationOnAwake", fixRotationOnAwake);
        r.Optional("velocitySkew", velocitySkew);
        r.Optional("maxSpeedSlowDown", maxSpeedSlowDown);
        r.Optional("slowDown", slowDown);
        r.Optional("destructionPoints", destructionPoints);
        r.Optional("spinPlayerOut", spinPlayerOut);
        r.Optional("isOil", isOil);
        if (!(damageAtFullSpeed >= 0)) r.Fail("damageAtFullSpeed", "expected 0 or more");
        if (!(slowDown >= 0 && slowDown <= 1)) r.Fail("slowDown", "expected a fraction between 0 and 1");
        if (!(maxSpeedSlowDown >= 0 && maxSpeedSlowDown <= 1))
            r.Fail("maxSpeedSlowDown", "expected a fraction between 0 and 1");
        if (destructionPoints < 0) r.Fail("destructionPoints", "expected 0 or more");
    }
};

} // namespace Korvella::Core
