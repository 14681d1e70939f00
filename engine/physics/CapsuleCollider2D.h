#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

// A rounded box: `size` is the full extent, the rounded ends on the long axis set by
// `direction`. Built from a box and two circles.
class CapsuleCollider2D : public Collider2D {
public:
    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 value) { size_ = value; ShapeChanged(); }
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D value) { direction_ = value; ShapeChanged(); }

protected:
    void BuildShapes(ShapeSink& sink) const override;

private:
    glm::vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

} // namespace engine
