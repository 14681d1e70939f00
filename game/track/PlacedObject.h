#pragma once
// An instantiated object chosen by the generator; it belongs to one road point and is
// brought into the scene when that point's chunk is switched on.
#include "game/track/TrackPlacement.h"

#include "engine/core/Math.h"

#include <string>

namespace Korvella::Core {

struct PlacedObject {
    int roadPointIndex = 0;
    glm::vec2 pos{0, 0};
    float rotation = 0;   // degrees about z; applied only when the template rotates on the track
    TrackPlacement placement = TrackPlacement::Center;
    bool doesWarning = false;   // an event obstacle that warns the driver
    std::string obj;            // template name (a placeable template asset)
    float radius = 1;           // the template's room, kept clear of later objects
};

} // namespace Korvella::Core
