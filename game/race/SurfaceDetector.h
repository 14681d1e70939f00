#pragma once
// Samples the road under the car through the race manager's road query: the surface, the
// point on the race line ahead with the road's normal there, and the road point. The player's
// detector asks every frame; a computer car's every fifth frame, the cars spread over frames.
#include "game/track/Surface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Korvella::Core {

class CurveRoadPoint;

class SurfaceDetector final : public engine::Behaviour {
public:
    Surface mySurface = Surface::RoadEnd;
    glm::vec2 lookAheadPoint{0, 0};
    glm::vec2 lookAheadNormal{1, 0};
    const CurveRoadPoint* curveRoadPoint = nullptr;   // owned by the race manager
    bool isPlayer = false;
    int checkFrame = 0;

    // The query itself, at the detector's position.
    void Sample();

    void Awake() override;
    void Update() override;
};

} // namespace Korvella::Core
