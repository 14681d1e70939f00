/*
 * Stores the road query's answer for its own position, once the track manager is initialised.
 */
#include "game/race/SurfaceDetector.h"

#include "engine/platform/Random.h"
#include "game/race/TrackManager.h"

namespace Korvella::Core {

void SurfaceDetector::Awake() { checkFrame = engine::Random::Range(0, 5); }

void SurfaceDetector::Update() {
    if (!TrackManager::initialised) return;
    if (!isPlayer) {
        // For a computer car, a counter at 3 becomes 4 and waits; the next update makes it 5,
        // resets it and samples.
        if (++checkFrame < 5) return;
        checkFrame = 0;
    }
    Sample();
}

void SurfaceDetector::Sample() {
    glm::vec3 p = transform().position();
    mySurface = TrackManager::GetSurface({p.x, p.y}, lookAheadPoint, lookAheadNormal, curveRoadPoint);
}

} // namespace Korvella::Core
