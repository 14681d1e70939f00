#pragma once
// A fence segment from the pool, stretched between two bollards by its chunk, in the theme's
// fence colour.
#include "game/core/pools/PooledObject.h"

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvella::Core {

class Fence : public PooledObject {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void SetColor(const TrackThemeData& theme) override {
        if (auto* r = spriteRenderer.lock()) r->color = theme.fenceColor;
    }
};

} // namespace Korvella::Core
