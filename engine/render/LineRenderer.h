#pragma once
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

// A band through a list of points, its width and colour blended from start to end (or
// given per point in `widths`). Striped curbs use the "Lines/Stripes" shader.
class LineRenderer final : public Renderer {
public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;    // else positions are in the object's own space
    bool loop = false;
    float startWidth = 1, endWidth = 1;
    std::vector<float> widths;    // one a point; overrides start/end when given
    Color startColor = Color::White(), endColor = Color::White();

    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int n) { positions.resize(size_t(std::max(n, 0))); }
    void SetPosition(int i, glm::vec3 p) { if (i >= 0 && i < positionCount()) positions[size_t(i)] = p; }
    glm::vec3 GetPosition(int i) const { return positions.at(size_t(i)); }
    void SetPositions(std::vector<glm::vec3> p) { positions = std::move(p); }

    Bounds bounds() const override;
    void Build(Geometry& out) const override;

private:
    std::vector<glm::vec3> WorldPoints() const;
};

} // namespace engine
