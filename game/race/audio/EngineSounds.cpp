/*
 * Starts and stops two bound audio sources, one for wheel spin and one for skids; a call whose
 * source is unset or gone does nothing.
 */
#include "game/race/audio/EngineSounds.h"

#include "game/core/util/Ulvo.h"

namespace Korvella::Core {

void EngineSounds::PlayWheelSpin() {
    if (auto* source = wheelSpinSource.lock()) source->Play();
}

void EngineSounds::StopWheelSpin() {
    if (auto* source = wheelSpinSource.lock()) source->Stop();
}

void EngineSounds::PlaySkid() {
    auto* source = skidSource.lock();
    // Without clips the source is not started.
    if (!source || skidClips.empty()) return;
    source->clip = Ulvo::GetRandomItemUnseeded(skidClips);
    source->Play();
}

void EngineSounds::StopSkid() {
    if (auto* source = skidSource.lock()) source->Stop();
}

} // namespace Korvella::Core
