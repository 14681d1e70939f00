/*
 * Keeps a race's coin total and its breakdown by kind in step: Register adds the same sum to both,
 * and Init clears both. The GameData holding the rates is only pointed to, so it must outlive this
 * object.
 */
#include "game/core/data/EventCoins.h"

#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/data/GameData.h"

namespace Korvella::Core {

void EventCoins::Init() {
    coinBreakDown.clear();
    for (int k = 0; k < kEventCoinTypeCount; ++k) coinBreakDown[EventCoinType(k)] = 0;
    coins = 0;
}

int EventCoins::GetValue(EventCoinType coinType) const {
    switch (coinType) {
        case EventCoinType::TakeDown: return gameData_->coinsForTakeDown;
        case EventCoinType::JumpSpin: return gameData_->coinsForSpinJump;
        case EventCoinType::MaxSpeed: return gameData_->coinsForMaxSpeed;
        case EventCoinType::Pickup:
        case EventCoinType::Multiplier:
        case EventCoinType::Misc: return 1;
    }
    throw ArgumentOutOfRangeError("coinType", "value " + std::to_string(int(coinType)));
}

int EventCoins::Register(EventCoinType coinType, int amount) {
    // With coinsForTakeDown at 5, an amount of 3 adds 15. An unknown kind throws here, before
    // either total changes.
    int added = amount * GetValue(coinType);
    coinBreakDown[coinType] += added;
    coins += added;
    return added;
}

} // namespace Korvella::Core
