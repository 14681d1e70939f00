#pragma once
// The scene object's hold on the map car's current path.
#include "game/track/BezierPath.h"

#include "engine/core/GameObject.h"

namespace Korvella::Core {

class MapPath final : public engine::Behaviour {
public:
    BezierPath path;

    // Position and right-hand normal at a fraction (0..1) of the path's length.
    glm::vec2 PointAt(float t) const { return path.GetPointAtDistance(t * path.length()); }
    glm::vec2 NormalAt(float t) const { return path.GetNormalAtDistance(t * path.length()); }
};

} // namespace Korvella::Core
