#pragma once
// A roadside bollard from the pool, in the theme's bollard colour.
#include "game/core/pools/PooledObject.h"

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvella::Core {

class Bollard : public PooledObject {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void SetColor(const TrackThemeData& theme) override {
        if (auto* r = spriteRenderer.lock()) r->color = theme.bollardColor;
    }
};

} // namespace Korvella::Core
