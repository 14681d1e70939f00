/*
 * Stores where each marker starts, then each frame sets its height from the detector's levels; x
 * and z stay as stored, while y is replaced and not added to.
 */
#include "game/track/rigs/FakeYVisualiser.h"

#include "game/race/FakeYDetector.h"

#include "engine/core/GameObject.h"

namespace Korvella::Core {
namespace {

// A marker that is not set is skipped, so any of the three may be left out.
void Raise(engine::Transform* marker, glm::vec3 start, float y) {
    if (marker) marker->localPosition = {start.x, y, start.z};
}

glm::vec3 StartOf(engine::Transform* marker) { return marker ? marker->localPosition : glm::vec3(0); }

} // namespace

void FakeYVisualiser::OnEnable() {
    if (stored_) return;
    stored_ = true;
    actualFloorStart_ = StartOf(actualFloorLevelTransform.lock());
    floorStart_ = StartOf(floorLevelTransform.lock());
    airStart_ = StartOf(airLevelTransform.lock());
}

void FakeYVisualiser::Update() {
    auto* detector = _detector.lock();
    if (!detector) return;
    // With a multiplier of 2, a level of 3 puts the marker at local y 6, whatever height it
    // started at.
    Raise(actualFloorLevelTransform.lock(), actualFloorStart_, multiplier * detector->actualFloorLevel);
    Raise(floorLevelTransform.lock(), floorStart_, multiplier * detector->floorLevel);
    Raise(airLevelTransform.lock(), airStart_, multiplier * detector->airLevel);
    if (auto* sprite = floorSprite.lock()) sprite->color = detector->visualInAir ? engine::Color{0, 1, 0, 1} : engine::Color::White();
}

} // namespace Korvella::Core
