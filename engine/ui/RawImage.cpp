/*
 * Stretches the uvRect part of a texture over the whole rectangle, keeping no proportions.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::Build(Geometry& out) {
    Color c = drawColor();
    if (c.a <= 0) return;
    out.texture = texture ? texture.get() : nullptr;
    AddRectQuad(out, rectTransform().rect(), uvRect.min(), uvRect.max(), c);
}

} // namespace engine
