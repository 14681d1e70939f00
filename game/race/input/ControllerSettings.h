#pragma once
// How the side buttons of the left/right scheme ramp their axis (asset "ControllerSettings").
#include "engine/core/Assets.h"

namespace Korvella::Core {

struct ControllerSettings {
    float fullAxisTime = 0.6f;   // seconds a held side button takes to reach the full axis
    float axisStartAt = 0.2f;    // the axis at the moment of pressing

    void Read(engine::AssetReader& r) {
        r.Optional("fullAxisTime", fullAxisTime);
        r.Optional("axisStartAt", axisStartAt);
        if (fullAxisTime < 0) r.Fail("fullAxisTime", "must not be negative");
    }
};

} // namespace Korvella::Core
