#pragma once
// The knock of the player's car hitting something. A computer car's copy removes itself.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace Korvella::Core {

class Car;

class CarCollisionAudio final : public engine::Behaviour {
public:
    engine::Ref<Car> car;
    std::vector<engine::AudioClipRef> collisionSounds;
    engine::Ref<engine::AudioSource> audioSource;   // made when it starts on the player's car

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

} // namespace Korvella::Core
