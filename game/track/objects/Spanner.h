#pragma once
// A repair spanner on the track, from the pool: the player's car that drives through heals
// by the game data's healthGainedBySpanner; the spanner goes back to its pool at once.
#include "game/track/objects/TrackPickup.h"

#include <string>

namespace Korvella::Core {

class Spanner : public TrackPickup {
public:
    std::string effect;   // template made at the pickup (none when empty)

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace Korvella::Core
