#pragma once
#include "game/core/save/IslandLevelData.h"

#include <vector>

namespace Korvella::Core::Save {

// The saved level records of one map slot, in the island variant's location order.
struct IslandLevelsSave {
    std::vector<IslandLevelData> levels;

    int Count() const { return int(levels.size()); }
    bool operator==(const IslandLevelsSave&) const = default;
};

} // namespace Korvella::Core::Save
