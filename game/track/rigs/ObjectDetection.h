/*
 * Keeps one running count for both kinds of contact: each enter adds one and each exit takes one
 * away, so touching two colliders gives 2 and it reads as colliding until both have left.
 */
#pragma once
// Test rig: counts the colliders it touches (triggers and collisions alike).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace Korvella::Core {

class ObjectDetection : public engine::Behaviour {
public:
    int32_t floorLevelCount = 0;

    bool isColliding() const { return floorLevelCount != 0; }
    // Moves in the plane only; the present z is kept.
    void SetPos(glm::vec2 position) { transform().SetPosition({position.x, position.y, transform().position().z}); }

protected:
    void OnTriggerEnter2D(engine::Collider2D&) override { ++floorLevelCount; }
    void OnTriggerExit2D(engine::Collider2D&) override { --floorLevelCount; }
    void OnCollisionEnter2D(const engine::Collision2D&) override { ++floorLevelCount; }
    void OnCollisionExit2D(const engine::Collision2D&) override { --floorLevelCount; }
};

} // namespace Korvella::Core
