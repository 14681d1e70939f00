/*
 * Defines the kinds of race event and parses their names into enum values.
 */
#pragma once
#include <string_view>

namespace Korvella::Core {

// The kind of a race event.
enum class RaceEventType {
    Rally = 0,
    HeadToHead = 1,
    Survival = 2,
    Endurance = 3,
    OffRoad = 4,
    Race = 5,
    RaceHeadToHead = 6,
    Sprint = 7,
    DragHeadToHead = 8,
    TimeTrial = 9,
    TestStraight = 10,
};

// Looked up by enum value, so the order must match the enum: entry 4, "OffRoad", becomes
// RaceEventType(4).
inline constexpr std::string_view kRaceEventTypeNames[] = {"Rally", "HeadToHead", "Survival", "Endurance",
                                                           "OffRoad", "Race", "RaceHeadToHead", "Sprint",
                                                           "DragHeadToHead", "TimeTrial", "TestStraight"};

// The match is exact, case included; with no match v keeps its old value.
inline bool FromString(std::string_view s, RaceEventType& v) {
    for (int i = 0; i < 11; ++i)
        if (kRaceEventTypeNames[i] == s) { v = RaceEventType(i); return true; }
    return false;
}

} // namespace Korvella::Core
