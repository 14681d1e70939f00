#pragma once

namespace engine {

// Surface of a collider. Where two colliders meet, friction is the geometric mean of
// theirs and bounciness the larger of the two.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
};

} // namespace engine
