#pragma once
// Stands in for the race's cameras and cars: once the track is built, it turns the scene's
// main camera into a perspective view straight down (so the raised world edge stands out),
// keeps it over the starting line and lets the fog keep its distance from the line, as it
// would from the player's car.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Korvella::Core {

class CurveTrackCreator;
class Fog;

class StartLineView : public engine::Behaviour {
public:
    engine::Ref<CurveTrackCreator> creator;
    engine::Ref<Fog> fog;
    float cameraDistance = 16;    // units in front of the track
    float lookAhead = 3;          // the camera looks this far beyond the line
    float fieldOfView = 60;

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::GameObject> target_;
};

} // namespace Korvella::Core
