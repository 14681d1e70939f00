#include "game/track/objects/CheckpointTrigger.h"

#include "game/core/MasterManager.h"
#include "game/core/audio/AudioController.h"
#include "game/race/Car.h"
#include "game/track/objects/TrackEffects.h"

#include "engine/physics/Collider2D.h"

namespace Korvella::Core {

void CheckpointTrigger::Start() {
    // The flags' places once the gate stands where its chunk put it (the chunk places it
    // after making it, before this first frame pass).
    if (auto* left = leftFlag.lock()) {
        leftPos = left->transform().position();
        rotation = left->transform().rotation();
    }
    if (auto* right = rightFlag.lock()) rightPos = right->transform().position();
}

void CheckpointTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    Car* car = other.GetComponentInParent<Car>();
    if (triggered || !car || !car->isPlayer) return;
    triggered = true;
    car->Checkpoint();
    MakeEffect(particleEffect, leftPos, rotation);
    MakeEffect(particleEffect, rightPos, rotation);
    AudioController::PlayClip(MasterManager::AudioReferences().checkpoint);
}

} // namespace Korvella::Core
