/*
 * Gives the player's car one audio source at start and plays a random knock on it when a collision
 * begins. Until Start has made the source, hits are ignored.
 */
#include "game/race/audio/CarCollisionAudio.h"

#include "engine/physics/Collision2D.h"
#include "game/core/util/Ulvo.h"
#include "game/race/Car.h"

namespace Korvella::Core {

void CarCollisionAudio::Start() {
    auto* owner = car.lock();
    if (!owner || !owner->isPlayer) {
        engine::GameObject::Destroy(this);
        return;
    }
    auto& source = gameObject().AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 1;
    source.maxDistance = 15;
    source.dopplerLevel = 1.3f;
    source.rolloffMode = engine::AudioRolloffMode::Linear;
    audioSource = &source;
}

void CarCollisionAudio::OnCollisionEnter2D(const engine::Collision2D& collision) {
    auto* source = audioSource.lock();
    // A knock still sounding is not cut off, so a rapid series of contacts does not stutter.
    if (!source || source->isPlaying() || collisionSounds.empty()) return;
    // Touches at a relative speed of 0.5 or less stay silent.
    if (glm::length(collision.relativeVelocity) <= 0.5f) return;
    source->clip = Ulvo::GetRandomItemUnseeded(collisionSounds);
    source->Play();
}

} // namespace Korvella::Core
