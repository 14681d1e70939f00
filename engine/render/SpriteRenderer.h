#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced };

// Draws a sprite on its object's transform, tinted by `color`.
class SpriteRenderer final : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    // With `Sliced`, the sprite is stretched over `size` world units instead of its own size.
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    glm::vec2 size{1, 1};

    Bounds bounds() const override;
    // The box in the object's own units.
    Bounds localBounds() const;
    void Build(Geometry& out) const override;
};

} // namespace engine
