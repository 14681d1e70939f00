#pragma once
// A zombie waiting to be started when the player's car comes near its spot.
#include "game/track/zombies/ZombieType.h"

#include "engine/core/Math.h"

namespace Korvella::Core {

struct ZombiePosition {
    ZombieType zombieType = ZombieType::Standard;
    glm::vec2 pos{0, 0};
    bool rendered = false;

    ZombiePosition() = default;
    ZombiePosition(ZombieType type, glm::vec2 position) : zombieType(type), pos(position) {}
};

} // namespace Korvella::Core
