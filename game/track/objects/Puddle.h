#pragma once
// A puddle of water in the theme's puddle colour; its volume is on the "Water" layer.
#include "game/track/objects/TrackPlaceableObject.h"

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvella::Core {

class Puddle : public TrackPlaceableObject {
public:
    engine::Ref<engine::SpriteRenderer> puddleSprite;

    void SetTheme(const TrackThemeData& theme) override {
        if (auto* s = puddleSprite.lock()) s->color = theme.puddleLayer1;
    }
};

} // namespace Korvella::Core
