#pragma once
// A sprite laid across the track band where dirt and tarmac meet.
#include "game/track/CurveRoadPoint.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

namespace Korvella::Core {

class TarmacTransition : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    // Across the band at the point, in the road's colour, a fifth wider than the band.
    void Init(const CurveRoadPoint& point);

    // A transition template drawing the named sprite.
    static engine::Template Template(std::string sprite);
};

} // namespace Korvella::Core
