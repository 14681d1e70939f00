/*
 * Hands out the authored sound clips. Read loads them from the asset once, and the getters then
 * choose from the lists without changing them. Each getter but GetBoostSound makes a fresh draw
 * from the seeded source on every call, so an added or dropped call shifts the draws that follow.
 */
#include "game/core/audio/AudioReferences.h"

#include "game/core/audio/SoundClips.h"
#include "game/core/util/Ulvo.h"

#include <algorithm>

namespace Korvella::Core {

engine::AudioClipRef AudioReferences::GetTransitionSound() const { return Ulvo::GetRandomItem(transitionSounds); }
engine::AudioClipRef AudioReferences::GetCrateSound() const { return Ulvo::GetRandomItem(crateSounds); }
engine::AudioClipRef AudioReferences::GetExplosionSound() const { return Ulvo::GetRandomItem(explosionSounds); }
engine::AudioClipRef AudioReferences::GetSplatSound() const { return Ulvo::GetRandomItem(splatSounds); }
engine::AudioClipRef AudioReferences::GetZombieSound() const { return Ulvo::GetRandomItem(zombieSounds); }
engine::AudioClipRef AudioReferences::GetCoinSound() const { return Ulvo::GetRandomItem(coinSounds); }
engine::AudioClipRef AudioReferences::GetButtonDown() const { return Ulvo::GetRandomItem(buttonDownClips); }
engine::AudioClipRef AudioReferences::GetButtonUp() const { return Ulvo::GetRandomItem(buttonUpClips); }

// The empty check must come first: with no clips last would be -1, and std::clamp is undefined
// when its upper bound is below its lower one. With three clips last is 2, so index 5 gives clip 2
// and index -1 gives clip 0.
engine::AudioClipRef AudioReferences::GetBoostSound(int index) const {
    if (boostSounds.empty()) return nullptr;
    int last = int(boostSounds.size()) - 1;
    return boostSounds[size_t(std::clamp(index, 0, last))];
}

// The key strings are the asset's format, so renaming one means changing the authored assets too.
void AudioReferences::Read(engine::AssetReader& r) {
    SoundClips::ReadList(r, "buttonDownClips", buttonDownClips);
    SoundClips::ReadList(r, "buttonUpClips", buttonUpClips);
    SoundClips::ReadList(r, "coinSounds", coinSounds);
    SoundClips::ReadList(r, "explosionSounds", explosionSounds);
    SoundClips::ReadList(r, "transitionSounds", transitionSounds);
    SoundClips::ReadList(r, "zombieSounds", zombieSounds);
    SoundClips::ReadList(r, "splatSounds", splatSounds);
    SoundClips::ReadList(r, "boostSounds", boostSounds);
    SoundClips::ReadList(r, "crateSounds", crateSounds);
    SoundClips::Read(r, "buttonDown", buttonDown);
    SoundClips::Read(r, "buttonUp", buttonUp);
    SoundClips::Read(r, "notEnough", notEnough);
    SoundClips::Read(r, "purchase", purchase);
    SoundClips::Read(r, "checkpoint", checkpoint);
}

} // namespace Korvella::Core
