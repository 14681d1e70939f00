#pragma once
// Splits a simple closed outline (either winding) into convex pieces of at most `maxCorners`
// corners: ear clipping, then merging neighbouring pieces while they stay convex.
#include "engine/core/Math.h"

#include <vector>

namespace engine {

struct ConvexDecomposition {
    std::vector<std::vector<glm::vec2>> pieces;   // counter-clockwise
    bool clean = true;                            // false when the outline crossed itself

    static ConvexDecomposition Of(const std::vector<glm::vec2>& outline, int maxCorners = 8);
};

} // namespace engine
