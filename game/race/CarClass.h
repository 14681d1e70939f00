#pragma once
#include <string_view>

namespace Korvella::Core {

// The handling class of a car model; it picks the class's CarStats and the garage page.
enum class CarClass {
    CarBalanced = 0,
    CarQuick = 1,
    CarFast = 2,
    CarGrippy = 3,
    BikeBalanced = 4,
    BikeQuick = 5,
    BikeFast = 6,
    BikeGrippy = 7,
};

inline constexpr std::string_view kCarClassNames[] = {"CarBalanced", "CarQuick", "CarFast", "CarGrippy",
                                                      "BikeBalanced", "BikeQuick", "BikeFast", "BikeGrippy"};

inline bool FromString(std::string_view s, CarClass& v) {
    for (int i = 0; i < 8; ++i)
        if (kCarClassNames[i] == s) { v = CarClass(i); return true; }
    return false;
}

} // namespace Korvella::Core
