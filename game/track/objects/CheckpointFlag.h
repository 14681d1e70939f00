#pragma once
// One flag of a checkpoint gate: a burst for every car that brushes it, and a crate sound
// for the player's car.
#include "engine/core/Component.h"

#include <string>

namespace Korvella::Core {

class CheckpointFlag : public engine::Behaviour {
public:
    std::string particleEffect;

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace Korvella::Core
