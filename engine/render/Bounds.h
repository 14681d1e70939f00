#pragma once
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 center{0, 0, 0};
    glm::vec3 extents{0, 0, 0};   // half the size

    static Bounds MinMax(glm::vec3 lo, glm::vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    void Encapsulate(glm::vec3 p) { *this = MinMax(glm::min(min(), p), glm::max(max(), p)); }
    bool Contains(glm::vec3 p) const {
        glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& o) const {
        glm::vec3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    // The box around this box after `m` moves it.
    Bounds Transformed(const glm::mat4& m) const;
};

// A plane: points p with dot(normal, p) + distance == 0; positive on the normal's side.
struct Plane {
    glm::vec3 normal{0, 0, 1};
    float distance = 0;
    float GetDistanceToPoint(glm::vec3 p) const { return glm::dot(normal, p) + distance; }
    bool GetSide(glm::vec3 p) const { return GetDistanceToPoint(p) > 0; }
};

inline Bounds Bounds::Transformed(const glm::mat4& m) const {
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1));
    glm::vec3 e{0, 0, 0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e[i] += std::fabs(m[j][i]) * extents[j];
    return {c, e};
}

} // namespace engine
