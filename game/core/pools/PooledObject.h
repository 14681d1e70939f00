#pragma once
// Base of every pooled track object. PoolManager makes the copies when the race scene starts
// and lends them out by kind; a track chunk takes them when it comes near the camera and
// hands them back when it leaves.
#include "game/core/pools/PoolId.h"
#include "game/track/TrackThemeData.h"

#include "engine/core/Component.h"

#include <cstdint>

namespace Korvella::Core {

class PooledObject : public engine::Behaviour {
public:
    bool inUse = false;             // lent out: set by GetFromPool, cleared by PutBackInPool or by the object itself
    int32_t chunkID = 0;            // the track chunk that placed it; -1 once a pickup is collected
    PoolId poolId = PoolId::Bollard;   // set by the template: decides which pool the copies join

    // Resets the object before use. Nothing calls it through the base; overrides call the
    // base and then reset themselves.
    virtual void Init() {}
    // The track chunk lends the copy out again: pickups that were collected while it was
    // free become whole again here (lending neither calls Init nor re-activates a copy).
    virtual void Lent() {}
    // Tints the object with the colours of its chunk's track theme.
    virtual void SetColor(const TrackThemeData& /*theme*/) {}

    // Free for the next GetFromPool. The object stays active and visible where it is until
    // it is lent out again.
    void PutBackInPool() { inUse = false; }
};

} // namespace Korvella::Core
