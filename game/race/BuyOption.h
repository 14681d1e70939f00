#pragma once
#include <string_view>

namespace Korvella::Core {

// How a car model is obtained.
enum class BuyOption { Coins = 0, Gems = 1, Ad = 2, Progression = 3 };

inline bool FromString(std::string_view s, BuyOption& v) {
    constexpr std::string_view names[] = {"Coins", "Gems", "Ad", "Progression"};
    for (int i = 0; i < 4; ++i)
        if (names[i] == s) { v = BuyOption(i); return true; }
    return false;
}

} // namespace Korvella::Core
