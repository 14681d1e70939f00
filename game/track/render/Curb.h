#pragma once
// A striped curb along one side of a tarmac run. Each curb gets its own copy of the stripe
// material, so the number of stripes follows the run's length.
#include "game/track/CurveRoadPoint.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace Korvella::Core {

class Curb : public engine::Behaviour {
public:
    std::shared_ptr<const engine::Material> material;   // the stripe material, shared by every curb
    engine::Ref<engine::LineRenderer> lineRenderer;
    float tiling = 1;

    // The line through the track band's left or right edge of points from .. to - 1. Reads
    // only the points and writes only this curb's line and its own copy of the material: the
    // track build runs it for many curbs at once, on helper threads.
    void Init(const std::vector<CurveRoadPoint>& roadPoints, int from, int to, bool left);

    // The curb template: a line renderer drawn with the "Lines/Stripes" shader.
    static void Build(engine::GameObject& root);
};

} // namespace Korvella::Core
