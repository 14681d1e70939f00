/*
 * Keeps a box's full width and height, before object scale; a new size rebuilds shapes already in
 * the world.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 value) { size_ = value; ShapeChanged(); }

protected:
    void BuildShapes(ShapeSink& sink) const override;

private:
    glm::vec2 size_{1, 1};
};

} // namespace engine
