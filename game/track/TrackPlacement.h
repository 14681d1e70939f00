#pragma once
#include <string_view>

namespace Korvella::Core {

// Where across the track an obstacle stands.
enum class TrackPlacement { Center = 0, Left = 1, Right = 2 };

inline bool FromString(std::string_view s, TrackPlacement& v) {
    if (s == "Center") { v = TrackPlacement::Center; return true; }
    if (s == "Left") { v = TrackPlacement::Left; return true; }
    if (s == "Right") { v = TrackPlacement::Right; return true; }
    return false;
}

} // namespace Korvella::Core
