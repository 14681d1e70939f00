#pragma once
#include <cstdint>

namespace Korvella::Core {

// The result of a race as the end screen rates it.
struct PlayerFinishData {
    bool didFinish = false;     // crossed the finish line
    bool takenDamage = false;   // took damage in this race
    int32_t racePos = 0;        // 1 = first
    float raceTime = 0;         // seconds
};

} // namespace Korvella::Core
