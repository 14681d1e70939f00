/*
 * Makes the newest scene's settings the current ones and targets 60 frames.
 */
#include "game/core/GameSettings.h"

#include "engine/core/Time.h"

namespace Korvella::Core {

void GameSettings::Awake() {
    instance = this;
    engine::Time::targetFrameRate = 60;
}

} // namespace Korvella::Core
