#pragma once
#include "game/track/ObstacleType.h"

#include "engine/core/Assets.h"

namespace Korvella::Core {

// An obstacle at a fixed fraction of the track.
struct FixedObstaclePlacement {
    ObstacleType type = ObstacleType::DontUse;
    float trackT = 0;   // fraction of the track, 0..1

    void Read(engine::AssetReader& r) {
        r("type", type);
        r("trackT", trackT);
        if (!(trackT >= 0 && trackT <= 1)) r.Fail("trackT", "expected a fraction of the track between 0 and 1");
    }
};

} // namespace Korvella::Core
