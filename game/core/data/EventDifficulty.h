/*
 * Maps an exact, case-sensitive name to its difficulty by array position, so names must keep the
 * enum's order; failure leaves v unchanged.
 */
#pragma once
#include <string_view>

namespace Korvella::Core {

enum class EventDifficulty { Easy = 0, Medium = 1, Hard = 2, Boss = 3 };

inline bool FromString(std::string_view s, EventDifficulty& v) {
    constexpr std::string_view names[] = {"Easy", "Medium", "Hard", "Boss"};
    for (int i = 0; i < 4; ++i)
        if (names[i] == s) { v = EventDifficulty(i); return true; }
    return false;
}

} // namespace Korvella::Core
