#pragma once
#include <string_view>

namespace Korvella::Core {

// Whether a ranged setting holds one fixed value or a range to draw from.
enum class RangeOrFixed { Fixed = 0, Range = 1 };

inline bool FromString(std::string_view s, RangeOrFixed& v) {
    if (s == "Fixed") { v = RangeOrFixed::Fixed; return true; }
    if (s == "Range") { v = RangeOrFixed::Range; return true; }
    return false;
}

} // namespace Korvella::Core
