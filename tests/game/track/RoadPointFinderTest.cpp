// The finder must give what the creator's own linear search gives, on any list of race lines:
// in order, with ties, going back on itself, with NaN, empty or of one point.
#include "game/track/RoadPointFinder.h"
#include "game/track/CurveTrackCreator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Korvella::Core;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

std::vector<CurveRoadPoint> PointsAt(std::vector<float> ys) {
    std::vector<CurveRoadPoint> points(ys.size());
    for (size_t i = 0; i < ys.size(); ++i) {
        points[i].raceLine = {0, ys[i]};
        points[i].index = int(i);
    }
    return points;
}

TEST(RoadPointFinder, AgreesWithTheLinearSearchOnEveryKindOfList) {
    struct Case {
        const char* name;
        std::vector<float> ys;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one point", {5}},
        {"in order", {0, 1, 2, 3, 4, 5}},
        {"ties", {0, 1, 1, 1, 2, 2, 3}},
        {"goes back", {0, 3, 1, 2, 5, 4, 6}},
        {"starts high", {9, 1, 2, 3}},
        {"NaN inside", {0, 1, kNaN, 3, kNaN, 5}},
        {"NaN first and second", {kNaN, kNaN, 2, 3}},
        {"infinities", {-kInf, 0, kInf, 1}},
        {"signed zeros", {-1, -0.0f, 0.0f, 1}},
    };
    const float probes[] = {-kInf, -100, -1, -0.0f, 0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 4, 5, 5.5f, 6, 9, 100, kInf, kNaN};
    for (const Case& c : cases) {
        CurveTrackCreator creator;
        creator.roadPoints = PointsAt(c.ys);
        const RoadPointFinder finder(creator.roadPoints);
        for (float y : probes) EXPECT_EQ(finder.Find(y), creator.GetRoadPoint(y)) << c.name << ", y " << y;
    }
}

TEST(RoadPointFinder, AnswersForTheListItWasBuiltFrom) {
    auto points = PointsAt({0, 1, 2, 3});
    const RoadPointFinder finder(points);
    points[2].raceLine.y = 10;   // a later change is not seen
    EXPECT_EQ(finder.Find(1.5f), 1);
}

} // namespace
