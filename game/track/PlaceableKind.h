#pragma once
#include <string_view>

namespace Korvella::Core {

// What a placeable template is built as: the parts and the behaviour its object gets.
enum class PlaceableKind {
    Rock = 0,         // a solid rock, recoloured by the theme, its collider on for about half of them
    Mound = 1,        // three layered sprites in the theme's mound colour
    Puddle = 2,       // a water volume in the theme's puddle colour
    Oil = 3,          // an oil patch: a trigger whose obstacle starts the car's oil
    Ramp = 4,         // four stacked floor volumes that lift a car into the air
    Wreck = 5,        // a solid obstacle that damages a car hitting it
    BoostPlate = 6,   // a trigger plate that boosts
    HealthPlate = 7,  // a trigger plate that heals
    CoinSign = 8,     // a sign that pays coins and nitro when smashed
    NitroSign = 9,    // a coin sign that also fills the tank
    Checkpoint = 10,  // a gate across the track with two flags
    Barrels = 11,     // explosive barrels in a row
};

inline constexpr std::string_view kPlaceableKindNames[] = {"Rock",        "Mound",    "Puddle",    "Oil",
                                                           "Ramp",        "Wreck",    "BoostPlate", "HealthPlate",
                                                           "CoinSign",    "NitroSign", "Checkpoint", "Barrels"};

inline bool FromString(std::string_view s, PlaceableKind& v) {
    for (int i = 0; i < 12; ++i)
        if (kPlaceableKindNames[i] == s) { v = PlaceableKind(i); return true; }
    return false;
}

} // namespace Korvella::Core
