#pragma once
// The authored sound-effect clips, and the picks that choose one of a list of variants.
// Every random pick draws from RNG, the game's seeded source.
#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"

#include <vector>

namespace Korvella::Core {

class AudioReferences {
public:
    using Clips = std::vector<engine::AudioClipRef>;

    Clips buttonDownClips;
    Clips buttonUpClips;
    Clips coinSounds;
    Clips explosionSounds;
    Clips transitionSounds;
    Clips zombieSounds;
    Clips splatSounds;
    Clips boostSounds;
    Clips crateSounds;

    engine::AudioClipRef buttonDown;
    engine::AudioClipRef buttonUp;
    engine::AudioClipRef notEnough;
    engine::AudioClipRef purchase;
    engine::AudioClipRef checkpoint;

    engine::AudioClipRef GetTransitionSound() const;
    engine::AudioClipRef GetCrateSound() const;
    engine::AudioClipRef GetExplosionSound() const;
    engine::AudioClipRef GetSplatSound() const;
    engine::AudioClipRef GetZombieSound() const;
    engine::AudioClipRef GetCoinSound() const;
    engine::AudioClipRef GetButtonDown() const;
    engine::AudioClipRef GetButtonUp() const;
    // The boost clip at `index`; the last one when the index is past the end (and the first
    // for a negative index). No random draw.
    engine::AudioClipRef GetBoostSound(int index) const;

    void Read(engine::AssetReader& r);
};

} // namespace Korvella::Core
