#pragma once
// A rock in one of the theme's two rock colours, of a random size; about half of them have
// their collider off and can be driven through. The size and collider draws use the
// platform's unseeded source, so they move no seeded draw.
#include "game/track/objects/TrackPlaceableObject.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"

#include <cstdint>

namespace Korvella::Core {

class TrackRock : public TrackPlaceableObject {
public:
    engine::Ref<engine::Collider2D> col;
    engine::Ref<engine::SpriteRenderer> sprite;
    int32_t rockNum = 1;

    void SetTheme(const TrackThemeData& theme) override {
        if (auto* s = sprite.lock()) s->color = rockNum == 1 ? theme.rocks1 : theme.rocks2;
        float scale = 1 * engine::Random::Range(0.6f, 1.2f);
        transform().localScale = {scale, scale, scale};
        if (auto* c = col.lock()) c->SetEnabled(engine::Random::Value() < 0.5f);
    }
};

} // namespace Korvella::Core
