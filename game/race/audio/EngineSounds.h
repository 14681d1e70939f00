#pragma once
// A small set of wheel-spin and skid sounds that a scene can bind to its own events.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace Korvella::Core {

class EngineSounds final : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> wheelSpinSource, skidSource;
    std::vector<engine::AudioClipRef> skidClips;

    void PlayWheelSpin();
    void StopWheelSpin();
    void PlaySkid();   // a random clip of skidClips
    void StopSkid();
};

} // namespace Korvella::Core
