#pragma once
// Lays out and draws text into a texture: lines broken at "\n" and, when a width is given,
// between words; rich-text tags <color=#RRGGBB(AA)>, <color=name>, <size=N>, <b>, <i> with
// their closing tags. Text outside a colour tag is drawn white, so the label's colour tints
// it; tagged text keeps its colour (times the label's).
#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextRun {
    std::string text;
    Color color = Color::White();
    int size = 14;
};

struct TextSettings {
    std::shared_ptr<Font> font;    // null: the default font
    int fontSize = 14;             // pixels
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;   // its column aligns the lines
    float wrapWidth = 0;           // 0: no wrapping
    float lineSpacing = 1;
};

struct TextImage {
    std::shared_ptr<Texture> texture;   // null for empty text
    glm::vec2 size{0, 0};               // pixels
};

class TextLayout {
public:
    // Unknown or unbalanced tags are kept as text.
    static std::vector<TextRun> Parse(const std::string& text, int fontSize, bool richText);
    static std::string StripTags(const std::string& text);
    static glm::vec2 Measure(const std::string& text, const TextSettings& settings);
    static TextImage Render(const std::string& text, const TextSettings& settings);
};

} // namespace engine
