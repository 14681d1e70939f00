/*
 * Turns a sprite into one textured quad in world space; Build and bounds() both start from
 * localBounds, so the drawn box and the reported one agree.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

Bounds SpriteRenderer::localBounds() const {
    if (!sprite) return {};
    Bounds b = sprite->bounds();
    if (drawMode == SpriteDrawMode::Sliced) {
        glm::vec2 own = glm::vec2(b.size());
        glm::vec2 k{own.x > 0 ? size.x / own.x : 0, own.y > 0 ? size.y / own.y : 0};
        // Scaling the centre keeps the pivot at the same fraction of the box: a width of 0.64
        // stretched to 2 gives k.x 3.125, moving a centre of 0.32 to 1.
        b.center *= glm::vec3(k, 1);
        b.extents = glm::vec3(size * 0.5f, 0);
    }
    if (flipX) b.center.x = -b.center.x;
    if (flipY) b.center.y = -b.center.y;
    return b;
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return {transform().position(), {0, 0, 0}};
    return localBounds().Transformed(transform().localToWorldMatrix());
}

void SpriteRenderer::Build(Geometry& out) const {
    if (!sprite || color.a <= 0) return;
    Bounds b = localBounds();
    glm::vec3 lo = b.min(), hi = b.max();
    glm::vec2 uv0 = sprite->uvMin(), uv1 = sprite->uvMax();
    // localBounds has mirrored the box about the pivot; swapping the texture coordinates mirrors
    // the picture inside it.
    if (flipX) std::swap(uv0.x, uv1.x);
    if (flipY) std::swap(uv0.y, uv1.y);
    glm::mat4 m = transform().localToWorldMatrix();
    auto at = [&](float x, float y, float u, float v) {
        return GeometryVertex{glm::vec3(m * glm::vec4(x, y, 0, 1)), color, {u, v}};
    };
    out.texture = sprite->texture.get();
    out.AddQuad(at(lo.x, lo.y, uv0.x, uv0.y), at(hi.x, lo.y, uv1.x, uv0.y), at(hi.x, hi.y, uv1.x, uv1.y), at(lo.x, hi.y, uv0.x, uv1.y));
}

} // namespace engine
