#pragma once
#include "engine/render/Renderer.h"

#include <deque>

namespace engine {

// Leaves a band behind its object while `emitting`; points fade out after `time` seconds
// of game time. The head of the trail has the start width and colour.
class TrailRenderer final : public Renderer {
public:
    float time = 5;
    float minVertexDistance = 0.1f;
    float startWidth = 1, endWidth = 0;
    Color startColor = Color::White(), endColor = Color::White().WithAlpha(0);
    bool emitting = true;

    void Clear() { points_.clear(); }
    int positionCount() const { return int(points_.size()); }

    Bounds bounds() const override;
    void Build(Geometry& out) const override;

protected:
    void LateUpdate() override;

private:
    struct Point {
        glm::vec3 position;
        double born;
    };
    std::deque<Point> points_;
};

} // namespace engine
