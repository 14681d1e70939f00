#pragma once
// Base of every object the generator places from a template: the room it needs, how it is
// turned on the track, and the recolouring for its chunk's theme.
#include "game/track/TrackPlacement.h"
#include "game/track/TrackThemeData.h"

#include "engine/core/Component.h"

namespace Korvella::Core {

class TrackPlaceableObject : public engine::Behaviour {
public:
    float radius = 1;
    bool rotateOnTrack = false;
    bool doesWarning = false;
    TrackPlacement trackPlacement = TrackPlacement::Center;
    float rotationInit = 0;
    float rotationVariation = 0;

    // Recolours the object for the chunk's theme; nothing in the base.
    virtual void SetTheme(const TrackThemeData& /*theme*/) {}
};

} // namespace Korvella::Core
