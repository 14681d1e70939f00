#pragma once
// The co-driver's voice (assets/audio/CoDriver.json): variants of each bend call by side and
// severity, and of the caution call.
#include "game/core/audio/SoundClips.h"

#include <vector>

namespace Korvella::Core {

struct CoDriverClips {
    std::vector<engine::AudioClipRef> leftClips, leftMediumClips, leftHardClips, rightClips, rightMediumClips,
        rightHardClips, cautionClips;

    void Read(engine::AssetReader& r) {
        SoundClips::ReadList(r, "leftClips", leftClips);
        SoundClips::ReadList(r, "leftMediumClips", leftMediumClips);
        SoundClips::ReadList(r, "leftHardClips", leftHardClips);
        SoundClips::ReadList(r, "rightClips", rightClips);
        SoundClips::ReadList(r, "rightMediumClips", rightMediumClips);
        SoundClips::ReadList(r, "rightHardClips", rightHardClips);
        SoundClips::ReadList(r, "cautionClips", cautionClips);
    }
};

} // namespace Korvella::Core
