/*
 * Emits one circle; the larger absolute scale axis sets its radius, keeping it round.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

namespace engine {

void CircleCollider2D::BuildShapes(ShapeSink& sink) const {
    float s = std::max(std::fabs(sink.scale.x), std::fabs(sink.scale.y));
    sink.AddCircle(offset() * sink.scale, radius_ * s);
}

} // namespace engine
