/*
 * Names the garage pages and turns a page's text name back into its value.
 */
#pragma once
#include <string_view>

namespace Korvella::Core {

// The garage pages, in display order.
enum class CarSelectPage { Balanced = 0, Quick = 1, Fast = 2, Grippy = 3, Special = 4 };

// The order must match the enum, since FromString casts the index.
inline constexpr std::string_view kCarSelectPageNames[] = {"Balanced", "Quick", "Fast", "Grippy", "Special"};

inline bool FromString(std::string_view s, CarSelectPage& v) {
    for (int i = 0; i < 5; ++i)
        if (kCarSelectPageNames[i] == s) { v = CarSelectPage(i); return true; }
    return false;
}

} // namespace Korvella::Core
