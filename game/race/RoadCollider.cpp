/*
 * Trigger events set or clear a flag for the main road layer, and Update turns that flag into the
 * wheel's surface.
 */
#include "game/race/RoadCollider.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"

namespace Korvella::Core {
namespace {

bool IsMainRoad(const engine::Collider2D& other) {
    // Looked up once, on the first call, and shared by all wheels.
    static const int mainRoad = engine::LayerMask::NameToLayer("Main Road");
    return mainRoad >= 0 && other.gameObject().layer == mainRoad;
}

} // namespace

void RoadCollider::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsMainRoad(other)) collidingWithMainRoad = true;
}
// When a wheel leaves one of two overlapping road colliders, the exit clears the flag; the other's
// next stay event sets it again.
void RoadCollider::OnTriggerStay2D(engine::Collider2D& other) {
    if (IsMainRoad(other)) collidingWithMainRoad = true;
}
void RoadCollider::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsMainRoad(other)) collidingWithMainRoad = false;
}

void RoadCollider::Update() {
    mySurface = collidingWithMainRoad ? RoadSurface::MainRoad : RoadSurface::EdgeRoad;
}

} // namespace Korvella::Core
