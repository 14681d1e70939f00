#pragma once
#include <string_view>

namespace Korvella::Core {

// The band of the cross-section an object may be placed on.
enum class PlaceableSurface { Anywhere = 0, Track = 1, RoadAndTrack = 2, Road = 3, RoadEdge = 4, RoadEnd = 5, NotOnTrack = 6 };

inline constexpr std::string_view kPlaceableSurfaceNames[] = {"Anywhere", "Track",   "RoadAndTrack", "Road",
                                                              "RoadEdge", "RoadEnd", "NotOnTrack"};

inline bool FromString(std::string_view s, PlaceableSurface& v) {
    for (int i = 0; i < 7; ++i)
        if (kPlaceableSurfaceNames[i] == s) { v = PlaceableSurface(i); return true; }
    return false;
}

} // namespace Korvella::Core
