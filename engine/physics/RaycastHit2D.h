#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

// The nearest hit of a ray; converts to false when the ray hit nothing.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    glm::vec2 point{0, 0};
    glm::vec2 normal{0, 0};
    float distance = 0;
    float fraction = 0;   // of the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
