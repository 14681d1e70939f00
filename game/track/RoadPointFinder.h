#pragma once
// Finds road points by race-line y, for stages that look up many points on a finished list.
//
// `Find(y)` gives what CurveTrackCreator::GetRoadPoint(y) gives: the smallest i with point
// i + 1's race line beyond y, and 0 when there is none. It keeps, for each i, the furthest
// race-line y among points 1 .. i + 1 and searches that by halving, so the answer is the same
// on any list, in order or not (a NaN y is never beyond anything). Built from the list as it
// is: a finder made before the race lines change answers for the old ones.
#include "game/track/CurveRoadPoint.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Korvella::Core {

class RoadPointFinder {
public:
    explicit RoadPointFinder(const std::vector<CurveRoadPoint>& roadPoints) {
        if (roadPoints.size() < 2) return;
        reach_.reserve(roadPoints.size() - 1);
        float furthest = -std::numeric_limits<float>::infinity();
        for (size_t i = 1; i < roadPoints.size(); ++i) {
            const float y = roadPoints[i].raceLine.y;
            if (y > furthest) furthest = y;
            reach_.push_back(furthest);
        }
    }

    int Find(float y) const {
        auto at = std::upper_bound(reach_.begin(), reach_.end(), y);
        return at == reach_.end() ? 0 : int(at - reach_.begin());
    }

private:
    std::vector<float> reach_;   // reach_[i]: the furthest race-line y of points 1 .. i + 1
};

} // namespace Korvella::Core
