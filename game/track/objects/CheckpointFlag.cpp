/*
 * Plays the burst at the flag on each entry by a car, with no used-up state, so repeated passes
 * repeat it; the sound is added for the player's car alone.
 */
#include "game/track/objects/CheckpointFlag.h"

#include "game/core/MasterManager.h"
#include "game/core/audio/AudioController.h"
#include "game/race/Car.h"
#include "game/track/objects/TrackEffects.h"

#include "engine/physics/Collider2D.h"

namespace Korvella::Core {

void CheckpointFlag::OnTriggerEnter2D(engine::Collider2D& other) {
    Car* car = other.GetComponentInParent<Car>();
    if (!car) return;
    MakeEffect(particleEffect, transform().position());
    if (car->isPlayer) AudioController::PlayClip(MasterManager::AudioReferences().GetCrateSound());
}

} // namespace Korvella::Core
