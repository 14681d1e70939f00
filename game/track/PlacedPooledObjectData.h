#pragma once
#include "game/core/pools/PoolId.h"

#include "engine/core/Math.h"

namespace Korvella::Core {

// A pooled object to take from its pool when its road point's chunk becomes active.
struct PlacedPooledObjectData {
    PoolId poolId = PoolId::Bollard;
    glm::vec2 position{0, 0};
};

} // namespace Korvella::Core
