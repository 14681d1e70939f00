/*
 * Loads two optional lists of obstacle placements, free and fixed, into shared pointers to const,
 * so holders can share a placement without being able to change it.
 */
#pragma once
// An authored set of obstacle requests that race makers pick from.
#include "game/core/data/DailyEventData.h"
#include "game/core/data/FixedObstaclePlacement.h"
#include "game/core/data/ObstaclePlacement.h"

#include "engine/core/Assets.h"

#include <memory>
#include <vector>

namespace Korvella::Core {

struct EventObstacles {
    std::vector<std::shared_ptr<const ObstaclePlacement>> obstacles;
    std::vector<std::shared_ptr<const FixedObstaclePlacement>> fixedObstacles;
    engine::AssetRef<DailyEventData> copyFrom;   // authoring only

    void Read(engine::AssetReader& r) {
        std::vector<ObstaclePlacement> list;
        std::vector<FixedObstaclePlacement> fixedList;
        r.Optional("obstacles", list);
        r.Optional("fixedObstacles", fixedList);
        r.Optional("copyFrom", copyFrom);
        // Entries are parsed by value first, then each is copied into its own shared object. They
        // are appended, so reading twice into one object adds them twice.
        for (auto& o : list) obstacles.push_back(std::make_shared<const ObstaclePlacement>(o));
        for (auto& o : fixedList) fixedObstacles.push_back(std::make_shared<const FixedObstaclePlacement>(o));
    }
};

} // namespace Korvella::Core
