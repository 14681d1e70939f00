#pragma once
// Text in the rectangle: aligned by `alignment`, wrapped at the rectangle's width unless
// `wrap` is off, with rich-text tags when `richText` is on (see engine/render/TextLayout.h).
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Label final : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1;
    std::shared_ptr<Font> font;   // null: the default font

    void Build(Geometry& out) override;
    glm::vec2 preferredSize() override;
    // The text without its tags.
    std::string plainText() const { return richText ? TextLayout::StripTags(text) : text; }

private:
    TextSettings Settings(float scale, float width) const;
    std::string cacheKey_;
    TextImage image_;
    float imageScale_ = 1;
};

} // namespace engine
