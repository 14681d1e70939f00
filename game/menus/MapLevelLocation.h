#pragma once
// One level of an island: its world theme, its marker position and its race.
#include "game/core/data/DailyEvent.h"
#include "game/core/data/Location.h"

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace Korvella::Core {

struct MapLevelLocation {
    Location location = Location::Desert;
    glm::vec2 pos{0, 0};
    bool isBoss = false;
    DailyEvent eventData;

    MapLevelLocation DeepCopy() const { return {location, pos, isBoss, eventData.DeepCopy()}; }

    void Read(engine::AssetReader& r) {
        r.Optional("location", location);
        r.Optional("pos", pos);
        r.Optional("isBoss", isBoss);
        r("eventData", eventData);
    }
};

} // namespace Korvella::Core
