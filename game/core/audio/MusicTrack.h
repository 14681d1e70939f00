#pragma once
// One piece of music: the intro that carries the count-in, the song that follows it, and the
// tempo of the count.
#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"

namespace Korvella::Core {

struct MusicTrack {
    engine::AudioClipRef intro;
    engine::AudioClipRef song;
    int bpm = 120;   // beats per minute of the intro count

    void Read(engine::AssetReader& r);
};

} // namespace Korvella::Core
