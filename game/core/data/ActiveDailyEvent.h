#pragma once
// The event being raced in the current scene: a deep copy of its definition, so nothing the
// race does can change the authored asset.
#include "game/core/data/DailyEvent.h"
#include "game/core/data/DailyEventData.h"

#include "engine/core/Assets.h"

#include <string>

namespace Korvella::Core {

struct ActiveDailyEvent {
    DailyEvent data;        // never stored in a file
    std::string eventName;
    int seed = 0;
    int attempts = 0;
    bool completed = false;
    int bestScore = 0;

    ActiveDailyEvent() = default;
    // From an event asset: its name and its event's seed.
    explicit ActiveDailyEvent(const engine::AssetRef<DailyEventData>& eventAsset);
    // From an event definition: named after its race kind ("RALLY").
    explicit ActiveDailyEvent(const DailyEvent& event);
};

} // namespace Korvella::Core
