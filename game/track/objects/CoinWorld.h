#pragma once
// A coin on the track, from the pool. Any car that drives through takes it; only the
// player's car is paid (one pickup coin). A taken coin stays lent out, hidden, until its
// chunk hands it back.
#include "game/track/objects/TrackPickup.h"

#include "engine/core/Object.h"

namespace Korvella::Core {

class Car;

class CoinWorld : public TrackPickup {
public:
    engine::Ref<Car> car;   // the car that took it

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace Korvella::Core
