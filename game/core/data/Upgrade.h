/*
 * Names the upgrades and parses them from exact, case-sensitive text; an unknown name returns
 * false and leaves v unchanged.
 */
#pragma once
#include <string_view>

namespace Korvella::Core {

// The player-wide upgrades.
enum class Upgrade { Speed = 0, Acceleration = 1, Nitro = 2 };

inline bool FromString(std::string_view s, Upgrade& v) {
    if (s == "Speed") { v = Upgrade::Speed; return true; }
    if (s == "Acceleration") { v = Upgrade::Acceleration; return true; }
    if (s == "Nitro") { v = Upgrade::Nitro; return true; }
    return false;
}

} // namespace Korvella::Core
