/*
 * Turns two opposite corners of the camera's picture into world points and derives the size and
 * the circle from them.
 */
#include "game/track/rigs/GameArea.h"

#include "engine/render/Camera.h"

#include <cmath>

namespace Korvella::Core {

void GameArea::Awake() {
    instance = this;
    Measure();
}

void GameArea::OnDestroy() {
    // Only the registered area clears the reference, so destroying an older one leaves its
    // successor in place.
    if (instance == this) instance.reset();
}

void GameArea::Measure() {
    auto* camera = cam.lock();
    if (!camera) return;
    // The camera's distance from the plane z = 0: 10 for a camera at z -10.
    const float distance = std::fabs(camera->transform().position().z);
    bottomLeft = camera->ScreenToWorldPoint({0, 0, distance});
    topRight = camera->ScreenToWorldPoint({float(camera->pixelWidth()), float(camera->pixelHeight()), distance});
    worldHeight = topRight.y - bottomLeft.y;
    worldWidth = topRight.x - bottomLeft.x;
    circleCenter = {bottomLeft.x + worldWidth / 2, bottomLeft.y + circleCenterY * worldHeight, 0};
    circleRadius = worldWidth * circleRadiusPercent;
}

} // namespace Korvella::Core
