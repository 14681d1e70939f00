/*
 * Supplies a line's points, widths and colours to the shared strip builder, and computes a box
 * that encloses the band. Both work in world space, converting local points through the object's
 * matrix when needed.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/LineStrip.h"

namespace engine {

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return positions;
    glm::mat4 m = transform().localToWorldMatrix();
    std::vector<glm::vec3> w;
    w.reserve(positions.size());
    for (auto& p : positions) w.push_back(glm::vec3(m * glm::vec4(p, 1)));
    return w;
}

// The box around the points, without copying them (long curbs ask for it every frame).
Bounds LineRenderer::bounds() const {
    if (positions.empty()) return {transform().position(), {0, 0, 0}};
    const glm::mat4 m = useWorldSpace ? glm::mat4(1) : transform().localToWorldMatrix();
    glm::vec3 lo{0}, hi{0};
    for (size_t i = 0; i < positions.size(); ++i) {
        const glm::vec3 p = useWorldSpace ? positions[i] : glm::vec3(m * glm::vec4(positions[i], 1));
        // The first point seeds both corners; starting from zero would stretch the box to the
        // origin.
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    float pad = std::max(startWidth, endWidth) * 0.5f;
    // The start and end widths stay in the maximum because points beyond the end of `widths` use
    // them. Widths {1, 4} with both ends 1 give a pad of 2.
    for (float w : widths) pad = std::max(pad, w * 0.5f);
    Bounds b = Bounds::MinMax(lo, hi);
    // The strip is widened only in x and y, so z needs no padding.
    b.extents += glm::vec3(pad, pad, 0);
    return b;
}

void LineRenderer::Build(Geometry& out) const {
    detail::BuildStrip(
        WorldPoints(), loop,
        [&](float t, size_t i) { return i < widths.size() ? widths[i] : Mathf::LerpUnclamped(startWidth, endWidth, t); },
        [&](float t, size_t) {
            return Color{Mathf::LerpUnclamped(startColor.r, endColor.r, t), Mathf::LerpUnclamped(startColor.g, endColor.g, t),
                         Mathf::LerpUnclamped(startColor.b, endColor.b, t), Mathf::LerpUnclamped(startColor.a, endColor.a, t)};
        },
        out);
}

} // namespace engine
