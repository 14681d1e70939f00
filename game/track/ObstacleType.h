#pragma once
#include <string_view>

namespace Korvella::Core {

// The kinds of obstacle a race event asks the track generator for.
enum class ObstacleType { DontUse = 0, Wreck = 1, BoostPlate = 2, CoinSign = 3, Ramp = 4, Checkpoint = 5, NitroSign = 6, HealthPlate = 7 };

inline constexpr std::string_view kObstacleTypeNames[] = {"DontUse", "Wreck", "BoostPlate", "CoinSign",
                                                          "Ramp", "Checkpoint", "NitroSign", "HealthPlate"};

inline bool FromString(std::string_view s, ObstacleType& v) {
    for (int i = 0; i < 8; ++i)
        if (kObstacleTypeNames[i] == s) { v = ObstacleType(i); return true; }
    return false;
}

} // namespace Korvella::Core
