#pragma once
// The global settings asset ("GlobalSettings"), referred to by the splash scene. Nothing in the
// game reads it; its test events are what a developer's event picker would offer.
#include "game/core/data/DailyEventData.h"

#include "engine/core/Assets.h"

#include <vector>

namespace Korvella::Core {

struct GlobalSettings {
    bool showEventSelect = false;
    bool selectFromTestEvents = false;
    std::vector<engine::AssetRef<DailyEventData>> testEvents;

    void Read(engine::AssetReader& r) {
        r.Optional("showEventSelect", showEventSelect);
        r.Optional("selectFromTestEvents", selectFromTestEvents);
        r.Optional("testEvents", testEvents);
        for (size_t i = 0; i < testEvents.size(); ++i)
            if (!engine::Assets::Exists(testEvents[i].path()))
                r.Fail("testEvents[" + std::to_string(i) + "]", "no event asset \"" + testEvents[i].path() + "\"");
    }
};

} // namespace Korvella::Core
