#pragma once
// One star slot of the end screen: its background, and the fill shown once the star is earned.
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/MenuScreen.h"

namespace Korvella::Core {

class UIStar final : public MenuScreen {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> bgImage, fillImage;

    // The fill shows when filled; the background is white, opaque when filled, half see-through
    // otherwise.
    void SetFilled(bool filled) {
        if (auto* f = fillImage.lock()) f->SetEnabled(filled);
        if (auto* b = bgImage.lock()) b->color = {1, 1, 1, filled ? 1.0f : 0.5f};
    }
};

} // namespace Korvella::Core
