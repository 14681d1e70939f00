#pragma once
// One point of the level maker's road: its centre, the road's edges and the world's edges.
#include "engine/core/Math.h"

namespace Korvella::Core {

struct RoadPoint {
    glm::vec2 centerPoint{0}, edgeLeft{0}, edgeRight{0}, roadCenter{0}, roadLeft{0}, roadRight{0};
    glm::vec2 worldEdgeLeft{0}, worldEdgeRight{0}, direction{0};
    float distance = 0, width = 0;

    RoadPoint() = default;
    // At `center`, heading `angle` degrees, `thickness` to each edge; the road lies at
    // `roadCenterT` across, `mainRoadThickness` to each side of it, moved by `moveAmount`
    // towards `randomAngle`.
    RoadPoint(glm::vec2 center, float angle, float thickness, float roadCenterT, float moveAmount, float mainRoadThickness,
              float randomAngle, float distance);
};

} // namespace Korvella::Core
