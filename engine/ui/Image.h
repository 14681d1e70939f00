#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

// A sprite (or a plain colour) over the rectangle. `Filled` images show `fillAmount` of it,
// from the left (horizontal) or the bottom (vertical), or the other way with `fillOrigin` 1.
class Image final : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
    void Build(Geometry& out) override;
    glm::vec2 preferredSize() override;
};

} // namespace engine
