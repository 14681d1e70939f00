/*
 * Supplies what drawable UI components share: a guaranteed RectTransform, the lookup of their
 * canvas, and quad output.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() {
    if (auto* r = GetComponent<RectTransform>()) return *r;
    return gameObject().AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::AddRectQuad(Geometry& out, Rect r, glm::vec2 uv0, glm::vec2 uv1, Color c) {
    // Corners are transformed here, so the geometry is already in world space. They run
    // counter-clockwise from the lower left, each paired with its matching uv corner.
    glm::mat4 m = transform().localToWorldMatrix();
    auto at = [&](float x, float y, float u, float v) { return GeometryVertex{glm::vec3(m * glm::vec4(x, y, 0, 1)), c, {u, v}}; };
    out.AddQuad(at(r.xMin(), r.yMin(), uv0.x, uv0.y), at(r.xMax(), r.yMin(), uv1.x, uv0.y), at(r.xMax(), r.yMax(), uv1.x, uv1.y),
                at(r.xMin(), r.yMax(), uv0.x, uv1.y));
}

} // namespace engine
