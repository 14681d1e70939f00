#pragma once
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A texture over the rectangle (a render texture, a downloaded picture, a QR code).
class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void Build(Geometry& out) override;
    glm::vec2 preferredSize() override {
        return texture ? glm::vec2(float(texture->width()), float(texture->height())) : glm::vec2(0);
    }
};

} // namespace engine
