#pragma once
#include "game/core/util/RangedInt.h"
#include "game/track/ObstacleType.h"

#include "engine/core/Assets.h"

namespace Korvella::Core {

// An obstacle kind a race event asks for, with how many (drawn when a range).
struct ObstaclePlacement {
    ObstacleType type = ObstacleType::DontUse;
    RangedInt amount;

    void Read(engine::AssetReader& r) {
        r("type", type);
        r("amount", amount);
    }
};

} // namespace Korvella::Core
