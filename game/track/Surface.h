#pragma once
#include <string_view>

namespace Korvella::Core {

// The surface under a point of the track. RoadEnd also stands for off the known road.
enum class Surface { Tarmac = 0, Road = 1, RoadEdge = 2, RoadEnd = 3, Track = 4 };

inline constexpr std::string_view kSurfaceNames[] = {"Tarmac", "Road", "RoadEdge", "RoadEnd", "Track"};

inline bool FromString(std::string_view s, Surface& v) {
    for (int i = 0; i < 5; ++i)
        if (kSurfaceNames[i] == s) { v = Surface(i); return true; }
    return false;
}

} // namespace Korvella::Core
