#pragma once
#include "game/track/TrackObjectData.h"

#include <vector>

namespace Korvella::Core {

// Authored list of decoration rules for instantiated objects (assets/TrackObjects/...).
struct TrackObjectList {
    std::vector<TrackObjectData> objectList;

    void Read(engine::AssetReader& r) { r("objectList", objectList); }
};

} // namespace Korvella::Core
