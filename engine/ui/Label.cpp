/*
 * Renders text to a cached texture at its on-screen pixel size, then draws that as one aligned
 * quad. Build works out the scale, re-renders only when the cache key changes, and snaps the quad
 * to whole pixels.
 */
#include "engine/ui/Label.h"

#include <cmath>

namespace engine {

TextSettings Label::Settings(float scale, float width) const {
    TextSettings s;
    s.font = font;
    s.fontSize = std::max(1, int(std::lround(float(fontSize) * scale)));
    s.richText = richText;
    s.alignment = alignment;
    s.wrapWidth = wrap ? width * scale : 0;
    s.lineSpacing = lineSpacing;
    return s;
}

glm::vec2 Label::preferredSize() {
    TextSettings s = Settings(1, 0);
    return TextLayout::Measure(text, s);
}

void Label::Build(Geometry& out) {
    Color c = drawColor();
    if (text.empty() || c.a <= 0) return;
    RectTransform& rt = rectTransform();
    auto corners = rt.GetWorldCorners();
    Rect r = rt.rect();
    // Pixels per unit, from the transformed length of one edge over the rectangle's width.
    float scale = r.width > 0 ? glm::length(glm::vec2(corners[3] - corners[0])) / r.width : 1.0f;
    if (!(scale > 0)) scale = 1;
    TextSettings s = Settings(scale, r.width);
    // Colour is left out because it is applied to the quad, so fading text does not re-render it.
    // The separator keeps the text from running into the numbers.
    std::string key = text + '\x1f' + std::to_string(s.fontSize) + '\x1f' + std::to_string(int(s.wrapWidth)) + '\x1f' +
                      std::to_string(int(alignment)) + (richText ? "r" : "p") + std::to_string(lineSpacing) +
                      (font ? font->file().string() : "");
    if (key != cacheKey_) {
        image_ = TextLayout::Render(text, s);
        cacheKey_ = key;
        imageScale_ = scale;
    }
    if (!image_.texture) return;
    // Uses the scale the image was rendered at, turning its pixels back into canvas units.
    glm::vec2 size = image_.size / imageScale_;
    // The value is read as a 3 by 3 grid: 5 gives column 2, row 1, so right and middle.
    int column = int(alignment) % 3, row = int(alignment) / 3;
    float x = column == 0 ? r.xMin() : column == 1 ? r.center().x - size.x * 0.5f : r.xMax() - size.x;
    float y = row == 0 ? r.yMax() - size.y : row == 1 ? r.center().y - size.y * 0.5f : r.yMin();
    out.texture = image_.texture.get();
    AddRectQuad(out, {x, y, size.x, size.y}, {0, 0}, {1, 1}, c);
    // Whole pixels keep the glyphs sharp.
    glm::vec2 shift = glm::round(glm::vec2(out.vertices[out.vertices.size() - 4].position)) -
                      glm::vec2(out.vertices[out.vertices.size() - 4].position);
    // Moves the four vertices just appended by one shared shift, leaving the size unchanged.
    for (size_t i = out.vertices.size() - 4; i < out.vertices.size(); ++i) out.vertices[i].position += glm::vec3(shift, 0);
}

} // namespace engine
