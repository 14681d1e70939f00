#pragma once
// One variant of an island template (assets under "Islands/Variants"): its levels in play order,
// the last one being the boss level.
#include "game/menus/MapData.h"
#include "game/menus/MapLevelLocation.h"

#include "engine/core/Assets.h"

#include <vector>

namespace Korvella::Core {

struct Island {
    engine::AssetRef<MapData> mapData;
    std::vector<MapLevelLocation> locations;

    void Read(engine::AssetReader& r) {
        r("mapData", mapData);
        r("locations", locations);
        // The map reveals the first two levels of an island when it unlocks.
        if (locations.size() < 2) r.Fail("locations", "an island needs at least two levels");
        for (size_t i = 0; i + 1 < locations.size(); ++i)
            if (locations[i].isBoss) r.Fail("locations[" + std::to_string(i) + "].isBoss", "only the last level is the boss level");
        if (!locations.back().isBoss)
            r.Fail("locations[" + std::to_string(locations.size() - 1) + "].isBoss", "the last level is the boss level");
    }
};

} // namespace Korvella::Core
