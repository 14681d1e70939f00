#pragma once
// The coins the player earns by kind during one race.
#include "game/core/data/EventCoinType.h"

#include <map>

namespace Korvella::Core {

struct GameData;

class EventCoins {
public:
    std::map<EventCoinType, int> coinBreakDown;
    int coins = 0;

    explicit EventCoins(const GameData& gameData) : gameData_(&gameData) { Init(); }

    void Init();
    // The coins one unit of a kind is worth.
    int GetValue(EventCoinType coinType) const;
    // Adds amount x the kind's worth; returns what was added (the race HUD shows it).
    int Register(EventCoinType coinType, int amount);

private:
    const GameData* gameData_;
};

} // namespace Korvella::Core
