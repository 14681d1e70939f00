/*
 * Builds a capsule from a box and two end circles, or from a single circle when the size leaves no
 * straight middle. Scale is applied first, so the radius comes from the scaled width and the ends
 * stay round under uneven scale.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <cmath>

namespace engine {

void CapsuleCollider2D::BuildShapes(ShapeSink& sink) const {
    // Work in scaled space, along the long axis.
    glm::vec2 size = glm::abs(size_ * sink.scale);
    glm::vec2 center = offset() * sink.scale;
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float across = vertical ? size.x : size.y;
    float along = vertical ? size.y : size.x;
    float r = across * 0.5f;
    // A scaled size of 0.5 by 1, vertical, gives r = 0.25 and half = 0.25, so the ends reach 0.5
    // from the center.
    float half = std::max(0.0f, along * 0.5f - r);
    if (half <= 0) {
        sink.AddCircle(center, std::max(r, along * 0.5f));
        return;
    }
    glm::vec2 axis = vertical ? glm::vec2(0, 1) : glm::vec2(1, 0);
    glm::vec2 side = vertical ? glm::vec2(1, 0) : glm::vec2(0, 1);
    glm::vec2 box[4] = {center - axis * half - side * r, center - axis * half + side * r,
                        center + axis * half + side * r, center + axis * half - side * r};
    sink.AddPolygon(box, 4);
    sink.AddCircle(center + axis * half, r);
    sink.AddCircle(center - axis * half, r);
}

} // namespace engine
