/*
 * Heals the player's car once per lending; computer cars and the demo scene leave the spanner
 * alone.
 */
#include "game/track/objects/Spanner.h"

#include "game/core/GameVars.h"
#include "game/core/MasterManager.h"
#include "game/race/Car.h"
#include "game/track/objects/TrackEffects.h"

namespace Korvella::Core {

void Spanner::OnTriggerEnter2D(engine::Collider2D& other) {
    if (got || GameVars::isDemoScene) return;
    Car* car = other.GetComponentInParent<Car>();
    if (!car || !car->isPlayer) return;
    if (auto* c = cc.lock()) c->SetEnabled(false);
    car->IncrementHealth(MasterManager::GameData().healthGainedBySpanner);
    MakeEffect(effect, transform().position());
    Collect();
    // Follows Collect, so the spanner is hidden and marked as taken before it can be lent again;
    // being lent resets both.
    inUse = false;   // back in its pool at once
}

} // namespace Korvella::Core
