#pragma once
// A decoration rule for pooled objects: place `count` of a pool's kind on a band of part of the track.
#include "game/core/pools/PoolId.h"
#include "game/track/TrackObjectData.h"

namespace Korvella::Core {

struct TrackPooledObjectData {
    PoolId poolId = PoolId::Bollard;
    PlaceableSurface surface = PlaceableSurface::Road;
    int count = 0;
    float fromT = 0, toT = 1;
    PlaceableTrackType track = PlaceableTrackType::Either;

    TrackPooledObjectData DeepCopy() const { return *this; }

    void Read(engine::AssetReader& r) {
        r("poolId", poolId);
        r.Optional("surface", surface);
        r.Optional("count", count);
        ReadTrackRange(r, fromT, toT);
        r.Optional("track", track);
        if (int(poolId) < 0 || int(poolId) > 7) r.Fail("poolId", "unknown value");
        if (count < 0) r.Fail("count", "expected 0 or more");
        if (int(surface) < 0 || int(surface) > 6) r.Fail("surface", "unknown value");
        if (int(track) < 0 || int(track) > 2) r.Fail("track", "unknown value");
    }
};

} // namespace Korvella::Core
