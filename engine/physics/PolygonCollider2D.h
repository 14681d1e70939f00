#pragma once
// A collider from closed outlines (paths). Outlines may be concave: each is split into convex
// pieces. Outlines that cross themselves are split as well as they can be, with an error.
#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    int pathCount() const { return int(paths_.size()); }
    void SetPathCount(int count);
    const std::vector<glm::vec2>& GetPath(int index) const { return paths_.at(size_t(index)); }
    void SetPath(int index, std::vector<glm::vec2> points);
    // One outline.
    const std::vector<glm::vec2>& points() const { return paths_.at(0); }
    void SetPoints(std::vector<glm::vec2> points) { paths_.assign(1, std::move(points)); ShapeChanged(); }

protected:
    void BuildShapes(ShapeSink& sink) const override;

private:
    // A unit square until set.
    std::vector<std::vector<glm::vec2>> paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

} // namespace engine
