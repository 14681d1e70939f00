/*
 * Keeps a circle's radius, before object scale; a new value rebuilds the shapes of a collider in
 * the world.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float value) { radius_ = value; ShapeChanged(); }

protected:
    void BuildShapes(ShapeSink& sink) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
