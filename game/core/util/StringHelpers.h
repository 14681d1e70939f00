#pragma once
// Player-facing texts looked up by an enumeration value. A value outside a table raises
// ArgumentOutOfRangeError (naming the parameter where the table has one).
#include "game/core/data/EventCoinType.h"
#include "game/core/data/RaceEventType.h"
#include "game/race/CarClass.h"
#include "game/race/CarSelectPage.h"
#include "game/race/NitroCharge.h"

#include <string>

namespace Korvella::Core {

class StringHelpers {
public:
    static std::string GetTaskString(NitroCharge nitroCharge, int count);   // "NUDGE CARS (3)"
    static std::string GetTitle(RaceEventType raceEventType);
    static std::string GetSubTitle(RaceEventType raceEventType);
    static std::string GetCarClassString(CarClass carClass);
    static std::string GetCarClassString(CarSelectPage carSelectPage);
    static CarSelectPage AsCarSelectPage(CarClass carClass);   // never fails
    static std::string GetEventCoinType(EventCoinType eventCoinType);
    static std::string GetFTUEStepName(int step);              // "None" outside 0..4
};

} // namespace Korvella::Core
