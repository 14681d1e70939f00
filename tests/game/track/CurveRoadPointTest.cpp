// One cross-section of the track and the questions the race asks of it.
#include "game/track/CurveRoadPoint.h"

#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/util/RNG.h"

#include <gtest/gtest.h>

using namespace Korvella::Core;

namespace {

// A point at y = 10 with every line a whole number apart:
// world edge -80 | end road -12 | edge road -10 | side road -8 | track -3 .. 3 | 8 | 10 | 12 | 80
CurveRoadPoint Section(bool tarmac) {
    CurveRoadPoint p;
    p.worldEdgeLeft = {-80, 10, 0};
    p.endRoadLeft = {-12, 10, 0};
    p.edgeRoadLeft = {-10, 10, 0};
    p.sideRoadLeft = {-8, 10, 0};
    p.trackPointLeft = {-3, 10, 0};
    p.trackPointRight = {3, 10, 0};
    p.sideRoadRight = {8, 10, 0};
    p.edgeRoadRight = {10, 10, 0};
    p.endRoadRight = {12, 10, 0};
    p.worldEdgeRight = {80, 10, 0};
    p.roadCenter = {0, 10};
    p.hasTarmac = tarmac;
    return p;
}

} // namespace

TEST(CurveRoadPoint, SurfaceUnderLateralPositions) {
    struct Case { float x; Surface tarmac; Surface dirt; };
    const Case cases[] = {
        {-1000, Surface::RoadEnd, Surface::RoadEnd},   // beyond the world edge
        {-11, Surface::RoadEnd, Surface::RoadEnd},
        {-10, Surface::RoadEdge, Surface::RoadEdge},   // a boundary belongs to the band on its right
        {-8.5f, Surface::RoadEdge, Surface::RoadEdge},
        {-8, Surface::Road, Surface::Road},
        {-3, Surface::Tarmac, Surface::Track},         // exactly at the band's left side
        {0, Surface::Tarmac, Surface::Track},
        {3, Surface::Road, Surface::Road},             // exactly at its right side
        {8, Surface::RoadEdge, Surface::RoadEdge},
        {10, Surface::RoadEnd, Surface::RoadEnd},
        {1000, Surface::RoadEnd, Surface::RoadEnd},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Section(true).GetSurface(c.x), c.tarmac) << c.x;
        EXPECT_EQ(Section(false).GetSurface(c.x), c.dirt) << c.x;
    }
}

TEST(CurveRoadPoint, TrackPointAcrossTheBandIsClamped) {
    auto p = Section(true);
    EXPECT_EQ(p.GetTrackPoint(-1), glm::vec2(-3, 10));
    EXPECT_EQ(p.GetTrackPoint(0.5f), glm::vec2(0, 10));
    EXPECT_EQ(p.GetTrackPoint(2), glm::vec2(3, 10));
}

TEST(CurveRoadPoint, AheadWalksTheListByDistanceUpTheTrack) {
    std::vector<CurveRoadPoint> list(6);
    for (int i = 0; i < 6; ++i) {
        list[size_t(i)].index = i;
        list[size_t(i)].roadCenter = {0, float(i) * 2};
    }
    EXPECT_EQ(&list[1].Ahead(3, list), &list[3]);        // first at least 3 beyond y 2
    EXPECT_EQ(&list[1].Ahead(4, list), &list[3]);        // exactly 4 beyond counts
    EXPECT_EQ(&list[1].Ahead(100, list), &list[1]);      // the list ends first: the point itself
    EXPECT_EQ(&list[5].Ahead(1, list), &list[5]);        // the last point
    EXPECT_EQ(&list[2].Ahead(0, list), &list[2]);
    CurveRoadPoint copy = list[2];                       // a point that is not the list's entry
    EXPECT_EQ(&copy.Ahead(-1, list), &list[2]);          // distance <= 0: the list's entry at its index
    copy.index = 9;
    EXPECT_EQ(&copy.Ahead(1, list), &copy);              // index outside the list
}

TEST(CurveRoadPoint, RandomPointOnEachSurfaceDrawsSideThenFraction) {
    struct Case { PlaceableSurface surface; float minX, maxX; };
    // Seed 1: the first Value is 0.2487 (right-hand side); the ranges hold both sides' bands.
    const Case cases[] = {
        {PlaceableSurface::Anywhere, -12, 12},  {PlaceableSurface::Track, -3, 3},
        {PlaceableSurface::RoadAndTrack, -8, 8}, {PlaceableSurface::Road, 3, 8},
        {PlaceableSurface::RoadEdge, 8, 10},     {PlaceableSurface::RoadEnd, 10, 12},
        {PlaceableSurface::NotOnTrack, 3, 12},
    };
    auto p = Section(true);
    for (auto& c : cases) {
        RNG::Init(1);
        auto before = RNG::drawCount();
        glm::vec2 q = p.GetRandomPointOnSurface(c.surface);
        EXPECT_EQ(RNG::drawCount() - before, 2u) << int(c.surface);
        EXPECT_GE(q.x, c.minX) << int(c.surface);
        EXPECT_LE(q.x, c.maxX) << int(c.surface);
        EXPECT_EQ(q.y, 10);
    }
    // The track band ignores the side: the second draw alone places the point.
    RNG::Init(1);
    float side = RNG::Value(), t = RNG::Value();
    ASSERT_LT(side, 0.5f);
    RNG::Init(1);
    EXPECT_FLOAT_EQ(p.GetRandomPointOnSurface(PlaceableSurface::Track).x, -3 + 6 * t);
}

TEST(CurveRoadPoint, UnknownSurfaceFailsAfterTheSideDraw) {
    RNG::Init(1);
    auto before = RNG::drawCount();
    try {
        Section(true).GetRandomPointOnSurface(PlaceableSurface(42));
        FAIL() << "expected an error";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName(), "surface");
    }
    EXPECT_EQ(RNG::drawCount() - before, 1u);
}

TEST(CurveRoadPoint, DepthsAndConstructorDefaults) {
    CurveRoadPoint p;
    EXPECT_TRUE(p.powerOn);
    EXPECT_TRUE(p.placedPooledObjectData.empty());
    EXPECT_FALSE(p.theme);
    p = Section(true);
    p.SetDepth();
    EXPECT_EQ(p.trackPointLeft.z, 0);
    EXPECT_EQ(p.trackPointRight.z, 0);
    for (auto v : {p.sideRoadLeft, p.sideRoadRight, p.edgeRoadLeft, p.edgeRoadRight}) EXPECT_EQ(v.z, -0.25f);
    for (auto v : {p.endRoadLeft, p.endRoadRight, p.worldEdgeLeft, p.worldEdgeRight}) EXPECT_EQ(v.z, -0.5f);
}
