#pragma once
#include "game/track/TrackPooledObjectData.h"

#include <vector>

namespace Korvella::Core {

// Authored list of pooled decoration rules; nothing reads it at run time.
struct TrackPooledObjectList {
    std::vector<TrackPooledObjectData> objectList;

    void Read(engine::AssetReader& r) { r("objectList", objectList); }
};

} // namespace Korvella::Core
