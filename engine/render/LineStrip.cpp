/*
 * Walks a polyline twice: first to sum the distance along it, then to emit two vertices a point,
 * offset to either side across the local direction. Distances and directions use x and y only; z
 * is just carried through.
 */
#include "engine/render/LineStrip.h"

namespace engine::detail {

void BuildStrip(const std::vector<glm::vec3>& input, bool loop, const std::function<float(float, size_t)>& widthAt,
                const std::function<Color(float, size_t)>& colorAt, Geometry& out) {
    std::vector<glm::vec3> points = input;
    if (loop && points.size() > 2) points.push_back(points.front());
    if (points.size() < 2) return;
    std::vector<float> along(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + glm::length(glm::vec2(points[i] - points[i - 1]));
    float length = along.back();
    // The output may already hold vertices, so the new indices start after them.
    int base = int(out.vertices.size());
    for (size_t i = 0; i < points.size(); ++i) {
        glm::vec2 prev = glm::vec2(points[i > 0 ? i - 1 : i]), next = glm::vec2(points[i + 1 < points.size() ? i + 1 : i]);
        // A loop's first and last points coincide; giving both the same neighbours makes their
        // edges meet at the seam.
        if (loop && input.size() > 2 && (i == 0 || i + 1 == points.size())) {
            prev = glm::vec2(points[points.size() - 2]);
            next = glm::vec2(points[1]);
        }
        glm::vec2 d = next - prev;
        float dl = glm::length(d);
        // Coincident neighbours have no direction, so +x stands in and avoids dividing by zero.
        d = dl > 1e-6f ? d / dl : glm::vec2(1, 0);
        glm::vec2 normal{-d.y, d.x};
        float t = length > 0 ? along[i] / length : 0;
        float half = widthAt(t, i) * 0.5f;
        Color c = colorAt(t, i);
        out.vertices.push_back({points[i] + glm::vec3(normal * half, 0), c, {t, 1}});
        out.vertices.push_back({points[i] - glm::vec3(normal * half, 0), c, {t, 0}});
    }
    for (int i = 0; i + 1 < int(points.size()); ++i) {
        // With base 0, segment 0 gives triangles (0, 1, 3) and (3, 2, 0).
        int a = base + 2 * i;
        out.indices.insert(out.indices.end(), {a, a + 1, a + 3, a + 3, a + 2, a});
    }
    out.stripPairs = true;
}

} // namespace engine::detail
