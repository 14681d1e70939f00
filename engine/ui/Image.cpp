/*
 * Measures and draws a sprite or plain colour as a single quad. Build first fits the rectangle to
 * the sprite's proportions, then crops it for the fill, so the fill fraction applies to the fitted
 * picture.
 */
#include "engine/ui/Image.h"

namespace engine {

glm::vec2 Image::preferredSize() {
    if (!sprite) return {0, 0};
    // A 200 pixel sprite is 200 units wide at 100 pixels per unit, and 100 units at 200.
    return sprite->rect.size() * (100.0f / sprite->pixelsPerUnit);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& r = rectTransform();
    glm::vec2 s = preferredSize();
    r.SetSizeWithCurrentAnchors(0, s.x);
    r.SetSizeWithCurrentAnchors(1, s.y);
}

void Image::Build(Geometry& out) {
    Color c = drawColor();
    if (c.a <= 0) return;
    Rect r = rectTransform().rect();
    glm::vec2 uv0{0, 0}, uv1{1, 1};
    if (sprite) {
        out.texture = sprite->texture.get();
        uv0 = sprite->uvMin();
        uv1 = sprite->uvMax();
        if (preserveAspect && sprite->rect.height > 0 && r.height > 0) {
            float want = sprite->rect.width / sprite->rect.height, have = r.width / r.height;
            // The spare space is split evenly: a square sprite in a 200 by 100 rectangle becomes
            // 100 wide, shifted right by 50.
            if (have > want) { float w = r.height * want; r.x += (r.width - w) * 0.5f; r.width = w; }
            else { float h = r.width / want; r.y += (r.height - h) * 0.5f; r.height = h; }
        }
    }
    if (type == ImageType::Filled) {
        float f = Mathf::Clamp01(fillAmount);
        if (f <= 0) return;
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        float size = (axis == 0 ? r.width : r.height) * f;
        // The uv range shrinks by the same fraction as the rectangle, so the picture is cropped,
        // not squashed.
        float uvSize = (uv1[axis] - uv0[axis]) * f;
        if (fillOrigin == 0) {
            if (axis == 0) r.width = size; else r.height = size;
            uv1[axis] = uv0[axis] + uvSize;
        } else {
            if (axis == 0) { r.x += r.width - size; r.width = size; } else { r.y += r.height - size; r.height = size; }
            uv0[axis] = uv1[axis] - uvSize;
        }
    }
    AddRectQuad(out, r, uv0, uv1, c);
}

} // namespace engine
