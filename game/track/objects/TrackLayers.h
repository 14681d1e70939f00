#pragma once
// The physics layer of the track's pickups and triggers. A car's fake height counts the
// trigger volumes it overlaps as floors; pickups, plates, gates and oil are triggers too, so they stand on
// a layer of their own that the fake height leaves out.
#include "engine/physics/LayerMask.h"

namespace Korvella::Core {

inline int TrackTriggersLayer() {
    static const int layer = [] {
        constexpr int kLayer = 8;
        engine::LayerMask::SetLayerName(kLayer, "Track Triggers");
        return kLayer;
    }();
    return layer;
}

} // namespace Korvella::Core
