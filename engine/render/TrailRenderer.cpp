/*
 * Records where a moving object has been and turns that record into a strip. LateUpdate drops
 * expired points from the front of the queue and appends new ones at the back, so the queue stays
 * in order of birth; bounds and Build only read it.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/render/LineStrip.h"

namespace engine {

void TrailRenderer::LateUpdate() {
    const double now = Time::time;
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    if (!emitting) return;
    glm::vec3 p = transform().position();
    // Distance counts in x and y alone, so movement purely along z adds no point to a non-empty
    // trail.
    if (points_.empty() || glm::length(glm::vec2(p - points_.back().position)) >= minVertexDistance) points_.push_back({p, now});
}

Bounds TrailRenderer::bounds() const {
    Bounds b{transform().position(), {0, 0, 0}};
    for (auto& p : points_) b.Encapsulate(p.position);
    float pad = std::max(startWidth, endWidth) * 0.5f;
    b.extents += glm::vec3(pad, pad, 0);
    return b;
}

void TrailRenderer::Build(Geometry& out) const {
    if (points_.empty()) return;
    std::vector<glm::vec3> pts;   // head first
    std::vector<float> age;
    glm::vec3 head = transform().position();
    if (emitting) { pts.push_back(head); age.push_back(0); }
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        pts.push_back(it->position);
        // Age runs from 0 at birth to 1 at expiry: with time 5, a point 2 seconds old gets 0.4,
        // and widths 1 to 0 give 0.6 there.
        age.push_back(time > 0 ? float((Time::time - it->born) / time) : 1.0f);
    }
    auto mix = [&](size_t i) { return Mathf::Clamp01(i < age.size() ? age[i] : 1.0f); };
    detail::BuildStrip(
        pts, false, [&](float, size_t i) { return Mathf::LerpUnclamped(startWidth, endWidth, mix(i)); },
        [&](float, size_t i) {
            float t = mix(i);
            return Color{Mathf::LerpUnclamped(startColor.r, endColor.r, t), Mathf::LerpUnclamped(startColor.g, endColor.g, t),
                         Mathf::LerpUnclamped(startColor.b, endColor.b, t), Mathf::LerpUnclamped(startColor.a, endColor.a, t)};
        },
        out);
}

} // namespace engine
