#pragma once
#include <string_view>

namespace Korvella::Core {

// The worlds whose obstacle templates the generator asks for.
enum class WorldId { Desert = 0, Forest = 1, Snow = 2 };

inline bool FromString(std::string_view s, WorldId& v) {
    if (s == "Desert") { v = WorldId::Desert; return true; }
    if (s == "Forest") { v = WorldId::Forest; return true; }
    if (s == "Snow") { v = WorldId::Snow; return true; }
    return false;
}

} // namespace Korvella::Core
