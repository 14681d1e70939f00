#pragma once
// A decoration rule: place `count` copies of a template on a band of part of the track.
#include "game/track/PlaceableSurface.h"
#include "game/track/PlaceableTrackType.h"

#include "engine/core/Assets.h"

#include <string>

namespace Korvella::Core {

// Checks a rule's track range: both ends fractions of the road points, in order.
inline void ReadTrackRange(engine::AssetReader& r, float& fromT, float& toT) {
    r.Optional("fromT", fromT);
    r.Optional("toT", toT);
    if (!(fromT >= 0 && fromT <= 1)) r.Fail("fromT", "expected a fraction of the track between 0 and 1");
    if (!(toT >= 0 && toT <= 1)) r.Fail("toT", "expected a fraction of the track between 0 and 1");
    if (fromT > toT) r.Fail("fromT", "is beyond toT");
}

struct TrackObjectData {
    std::string obj;   // template name (a placeable template asset); its radius is the clearance radius
    PlaceableSurface surface = PlaceableSurface::Road;
    int count = 0;     // copies still to place
    float fromT = 0, toT = 1;
    bool onlyOnStraight = false;   // only where straightValue >= 0.95
    PlaceableTrackType track = PlaceableTrackType::Either;

    TrackObjectData DeepCopy() const { return *this; }

    void Read(engine::AssetReader& r) {
        r("obj", obj);
        r.Optional("surface", surface);
        r.Optional("count", count);
        ReadTrackRange(r, fromT, toT);
        r.Optional("onlyOnStraight", onlyOnStraight);
        r.Optional("track", track);
        if (obj.empty()) r.Fail("obj", "expected a template name");
        if (!engine::Assets::Exists(obj)) r.Fail("obj", "no placeable template asset \"" + obj + "\"");
        if (count < 0) r.Fail("count", "expected 0 or more");
        if (int(surface) < 0 || int(surface) > 6) r.Fail("surface", "unknown value");
        if (int(track) < 0 || int(track) > 2) r.Fail("track", "unknown value");
    }
};

} // namespace Korvella::Core
