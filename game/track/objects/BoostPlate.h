#pragma once
// A boost plate, or with isHealthPlate a healing plate: every car that drives on it is
// boosted (or healed); the player's car only the first time.
#include "engine/core/Component.h"

namespace Korvella::Core {

class BoostPlate : public engine::Behaviour {
public:
    bool beenUsedByPlayer = false;
    bool isHealthPlate = false;

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace Korvella::Core
