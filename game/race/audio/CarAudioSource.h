#pragma once
// One of the car's looping engine voices and the state it sounds.
#include "game/race/audio/CarAudioSourceID.h"

#include "engine/audio/AudioSource.h"

namespace Korvella::Core {

struct CarAudioSource {
    engine::AudioSource* source = nullptr;   // a component of the car, which outlives this record
    CarAudioSourceID id = CarAudioSourceID::Idle;

    CarAudioSource(CarAudioSourceID id_, engine::AudioSource& source_, engine::AudioClipRef clip, bool loop)
        : source(&source_), id(id_) {
        source->clip = std::move(clip);
        source->playOnAwake = false;
        source->loop = loop;
    }
};

} // namespace Korvella::Core
