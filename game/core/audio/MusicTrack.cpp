#include "game/core/audio/MusicTrack.h"

#include "game/core/audio/SoundClips.h"

namespace Korvella::Core {

void MusicTrack::Read(engine::AssetReader& r) {
    SoundClips::Read(r, "intro", intro);
    SoundClips::Read(r, "song", song);
    r("bpm", bpm);
    // The count waits 60 / bpm seconds per beat; no positive tempo, no race start.
    if (bpm <= 0) r.Fail("bpm", "expected a positive number of beats per minute");
}

} // namespace Korvella::Core
