/*
 * Turns closed outlines into the convex polygons that the physics shapes are made from. Changing
 * an outline calls ShapeChanged, and BuildShapes offsets, scales and splits the stored outlines
 * into the sink.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ConvexDecomposition.h"

namespace engine {

void PolygonCollider2D::SetPathCount(int count) {
    paths_.resize(size_t(std::max(0, count)));
    ShapeChanged();
}

void PolygonCollider2D::SetPath(int index, std::vector<glm::vec2> points) {
    if (index < 0) return;
    if (size_t(index) >= paths_.size()) paths_.resize(size_t(index) + 1);
    paths_[size_t(index)] = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(ShapeSink& sink) const {
    bool mirrored = sink.scale.x * sink.scale.y < 0;
    for (size_t i = 0; i < paths_.size(); ++i) {
        // Fewer than three points enclose no area; the empty paths that SetPath adds to reach a
        // high index end here too.
        if (paths_[i].size() < 3) continue;
        std::vector<glm::vec2> outline;
        outline.reserve(paths_[i].size());
        for (auto p : paths_[i]) outline.push_back((p + offset()) * sink.scale);
        // Mirroring one axis flips the winding, so the order is turned back: scale (-1, 1)
        // reverses, (-1, -1) does not.
        if (mirrored) std::reverse(outline.begin(), outline.end());
        auto split = ConvexDecomposition::Of(outline);
        if (!split.clean)
            Log::Error("PolygonCollider2D on '" + gameObject().name + "': path " + std::to_string(i) + " crosses itself; its shape is approximate");
        for (auto& piece : split.pieces) sink.AddPolygon(piece.data(), int(piece.size()));
    }
}

} // namespace engine
