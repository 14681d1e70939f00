#pragma once
#include <string_view>

namespace Korvella::Core {

// Whether a rule places only on tarmac, only on the dirt track, or on either.
enum class PlaceableTrackType { Either = 0, Tarmac = 1, DirtTrack = 2 };

inline bool FromString(std::string_view s, PlaceableTrackType& v) {
    if (s == "Either") { v = PlaceableTrackType::Either; return true; }
    if (s == "Tarmac") { v = PlaceableTrackType::Tarmac; return true; }
    if (s == "DirtTrack") { v = PlaceableTrackType::DirtTrack; return true; }
    return false;
}

} // namespace Korvella::Core
