/*
 * Defines the location themes and the parser that turns their exact, case-sensitive names into
 * values.
 */
#pragma once
#include <string_view>

namespace Korvella::Core {

// The world theme of a level location.
enum class Location { Desert = 0, Forest = 1, Future = 2, Snow = 3, RaceTrack = 4, Gravel = 5, Beach = 6, DesertBrown = 7 };

inline bool FromString(std::string_view s, Location& v) {
    // The order must follow the enum's numbers: "Snow" at index 3 becomes Location(3).
    constexpr std::string_view names[] = {"Desert", "Forest", "Future", "Snow", "RaceTrack", "Gravel", "Beach", "DesertBrown"};
    for (int i = 0; i < 8; ++i)
        if (names[i] == s) { v = Location(i); return true; }
    return false;
}

} // namespace Korvella::Core
