#pragma once
// The pools that every world uses, beside each world's own list (assets/Pools/...).
#include "game/core/pools/PooledObjectData.h"

#include "engine/core/Assets.h"

#include <vector>

namespace Korvella::Core {

struct PooledObjects {
    std::vector<PooledObjectData> pools;

    void Read(engine::AssetReader& r) { r.Optional("pools", pools); }
};

} // namespace Korvella::Core
