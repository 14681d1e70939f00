#pragma once
// The car template's own sounds (assets/audio/CarAudio.json): the surface loops and the clip
// lists of the skids, gear changes, landings, splashes and collisions, the same for every model.
#include "game/core/audio/SoundClips.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"

#include <vector>

namespace Korvella::Core {

struct CarAudioClips {
    engine::AudioClipRef dirtSurface, tarmacSurface;
    std::vector<engine::AudioClipRef> skidClips, gearClips, clunkClips, waterClips, collisionSounds;

    void Read(engine::AssetReader& r) {
        SoundClips::Read(r, "dirtSurface", dirtSurface);
        SoundClips::Read(r, "tarmacSurface", tarmacSurface);
        SoundClips::ReadList(r, "skidClips", skidClips);
        SoundClips::ReadList(r, "gearClips", gearClips);
        SoundClips::ReadList(r, "clunkClips", clunkClips);
        SoundClips::ReadList(r, "waterClips", waterClips);
        SoundClips::ReadList(r, "collisionSounds", collisionSounds);
    }
};

} // namespace Korvella::Core
