/*
 * Finds the car that owns the touching collider and boosts or heals it; a use flag stops the
 * player's car after its first entry, while computer cars pass unchecked.
 */
#include "game/track/objects/BoostPlate.h"

#include "game/race/Car.h"

#include "engine/physics/Collider2D.h"

namespace Korvella::Core {

void BoostPlate::OnTriggerEnter2D(engine::Collider2D& other) {
    Car* car = other.GetComponentInParent<Car>();
    if (!car) return;
    if (car->isPlayer) {
        if (beenUsedByPlayer) return;
        beenUsedByPlayer = true;
    }
    if (isHealthPlate) car->HealthPlate();
    else car->BoostPlate();
}

} // namespace Korvella::Core
