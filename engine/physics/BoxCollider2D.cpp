/*
 * Emits the box as one four-corner polygon; corners are scaled after the offset is added, so the
 * offset scales too.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::BuildShapes(ShapeSink& sink) const {
    glm::vec2 h = size_ * 0.5f;
    glm::vec2 c = offset();
    glm::vec2 corners[4] = {c + glm::vec2(-h.x, -h.y), c + glm::vec2(h.x, -h.y), c + glm::vec2(h.x, h.y), c + glm::vec2(-h.x, h.y)};
    for (auto& p : corners) p *= sink.scale;
    sink.AddPolygon(corners, 4);
}

} // namespace engine
