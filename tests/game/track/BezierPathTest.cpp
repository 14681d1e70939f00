// The centre path: a smooth open curve through its points, sampled by distance.
#include "game/track/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using Korvella::Core::BezierPath;

TEST(BezierPath, AStraightPathIsItsOwnLineWithTheRightHandNormal) {
    // The path of a track with no bends: (0,0) .. (0,1320).
    BezierPath path({{0, 0}, {0, 60}, {0, 120}, {0, 220}, {0, 320}, {0, 1320}});
    // The six points lie on one line, so the curve's length must be the plain distance from 0 to
    // 1320.
    EXPECT_NEAR(path.length(), 1320, 1e-3);
    for (float d : {0.0f, 0.5f, 59.9f, 333.3f, 1319.0f}) {
        glm::vec2 p = path.GetPointAtDistance(d);
        EXPECT_FLOAT_EQ(p.x, 0) << d;
        EXPECT_NEAR(p.y, d, 1e-3) << d;
        // The normal is the direction turned a quarter clockwise: (0, 1) becomes (1, 0). Both are
        // compared exactly, so a straight may not pick up even a rounding error in x.
        EXPECT_EQ(path.GetNormalAtDistance(d), glm::vec2(1, 0)) << d;
        EXPECT_EQ(path.GetDirectionAtDistance(d), glm::vec2(0, 1)) << d;
    }
}

TEST(BezierPath, SamplingIsClampedToBothEnds) {
    BezierPath path({{0, 0}, {10, 50}, {-20, 100}});
    EXPECT_EQ(path.GetPointAtDistance(-5), glm::vec2(0, 0));
    EXPECT_EQ(path.GetPointAtDistance(path.length() + 100), glm::vec2(-20, 100));
    EXPECT_EQ(path.GetNormalAtDistance(1e9f), path.GetNormalAtDistance(path.length()));
    // NaN fails every ordered comparison, so a clamp has to treat it deliberately; the path
    // answers with its start.
    EXPECT_EQ(path.GetPointAtDistance(std::nanf("")), glm::vec2(0, 0));
}

TEST(BezierPath, PassesThroughEveryPointAndTheTableGrowsWithDistance) {
    std::vector<glm::vec2> points{{0, 0}, {0, 60}, {0, 120}, {-40, 180}, {-80, 240}, {-70, 330}, {-70, 600}};
    BezierPath path(points);
    for (auto& p : points) {
        // The distance of a point along the curve isn't known beforehand, so the closest-distance
        // query supplies it. If the curve missed the point, the sample taken back at that distance
        // would be off by the gap.
        float d = path.GetClosestDistanceAlongPath(p);
        glm::vec2 q = path.GetPointAtDistance(d);
        EXPECT_NEAR(q.x, p.x, 1e-3) << p.x << "," << p.y;
        EXPECT_NEAR(q.y, p.y, 1e-3) << p.x << "," << p.y;
    }
    const auto& table = path.cumulativeLengths();
    // Equal neighbours are allowed; only a step backwards fails.
    for (size_t i = 1; i < table.size(); ++i) ASSERT_GE(table[i], table[i - 1]);
    EXPECT_EQ(table.back(), path.length());
    // Consecutive samples one road step apart are about one step apart along the curve.
    for (float d = 0; d + 0.8f < path.length(); d += 7.3f) {
        // The loop ends while d + 0.8 is still inside the path, since a second sample clamped to
        // the end would shorten the chord.
        glm::vec2 a = path.GetPointAtDistance(d), b = path.GetPointAtDistance(d + 0.8f);
        EXPECT_NEAR(glm::length(b - a), 0.8f, 0.01f) << d;
        EXPECT_NEAR(glm::length(path.GetNormalAtDistance(d)), 1, 1e-5) << d;
    }
}

TEST(BezierPath, ABendTiltsTheNormalAwayFromPlusX) {
    BezierPath path({{0, 0}, {0, 100}, {-60, 180}, {-120, 260}});
    // The points before and after (-60, 180) lie on one line with it, heading (-0.6, 0.8), which
    // makes the right-hand normal about (0.8, 0.6). The bounds below leave room around that.
    glm::vec2 n = path.GetNormalAtDistance(path.GetClosestDistanceAlongPath({-60, 180}));
    // Heading up and to the left: the right-hand normal points right and up.
    EXPECT_LT(n.x, 0.95f);
    EXPECT_GT(n.y, 0.3f);
}

TEST(BezierPath, ClosestDistanceOfAPointBesideTheStraight) {
    BezierPath path({{0, 0}, {0, 50}, {0, 100}});
    // The offset of 12 to the side doesn't count: the nearest spot on the line is (0, 40).
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({12, 40}), 40, 1e-3);
    // Beyond either end the answer stays within 0 and the length, here 0 and then 100.
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({-3, -20}), 0, 1e-6);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({1, 500}), 100, 1e-3);
}

TEST(BezierPath, EmptyAndSinglePointPathsHaveNoLength) {
    BezierPath none;
    EXPECT_EQ(none.length(), 0);
    EXPECT_EQ(none.GetPointAtDistance(3), glm::vec2(0, 0));
    BezierPath one({{4, 5}});
    EXPECT_EQ(one.length(), 0);
    EXPECT_EQ(one.GetPointAtDistance(3), glm::vec2(4, 5));
    EXPECT_EQ(one.GetClosestDistanceAlongPath({9, 9}), 0);
    // Two equal points make a segment of zero length; dividing by it would give NaN, which never
    // equals (1, 1).
    BezierPath repeated({{1, 1}, {1, 1}});
    EXPECT_EQ(repeated.length(), 0);
    EXPECT_EQ(repeated.GetPointAtDistance(1), glm::vec2(1, 1));
}

TEST(BezierPath, TheSamePointsGiveTheSamePathBitForBit) {
    std::vector<glm::vec2> points{{0, 0}, {0, 60}, {-42.52f, 235.3f}, {-85.05f, 295.07f}, {-17.25f, 748.57f}};
    BezierPath a(points), b(points);
    // The sizes must agree before the loop indexes both lists with the same i.
    ASSERT_EQ(a.vertices().size(), b.vertices().size());
    for (size_t i = 0; i < a.vertices().size(); ++i) ASSERT_EQ(a.vertices()[i], b.vertices()[i]);
    for (float d = 0; d < a.length(); d += 0.61f) ASSERT_EQ(a.GetNormalAtDistance(d), b.GetNormalAtDistance(d));
}

// The track band's smoothing adds up runs of nearby points, some before the start and past the
// end of the path: the sum is the one the single queries give, added in the same order.
TEST(BezierPath, SumOfXAtAddsWhatTheSingleQueriesGive) {
    const BezierPath bend({{0, 0}, {0, 10}, {7, 20}, {-3, 31}, {2, 40}});
    const BezierPath dot({{4, 5}});
    const BezierPath none;
    struct Case {
        const char* what;
        // Held by reference, so the paths above must outlive the list of cases.
        const BezierPath& path;
        float base, spacing;
        int first, end;
        size_t hint = 7;   // where the search starts
    };
    // Distances are base + spacing * j with end left out: the second row runs from 1.2 - 5 = -3.8
    // to 1.2 + 4.5 = 5.7, so its first terms are clamped to the start.
    for (const Case& c : std::vector<Case>{{"along the bends", bend, 17.3f, 0.5f, -10, 10},
                                           {"from before the start", bend, 1.2f, 0.5f, -10, 10},
                                           {"past the end", bend, bend.length() - 2, 0.75f, -4, 12},
                                           {"a single point", dot, 3, 0.5f, -2, 2},
                                           {"no points", none, 3, 0.5f, -2, 2},
                                           {"nothing to add", bend, 5, 0.5f, 3, 3},
                                           {"searched from far beyond", bend, 6, 0.5f, -10, 10, 100000},
                                           {"all at one distance", bend, 9, 0, -3, 3},
                                           {"going backwards", bend, 20, -0.5f, -10, 10, 0}}) {
        float expected = 0;
        // With an empty range the loop never runs, and firstHint still holds the starting hint:
        // the sum must then leave it untouched.
        size_t hint = c.hint, firstHint = c.hint;
        for (int j = c.first; j < c.end; ++j) {
            expected += c.path.GetPointAtDistance(c.base + c.spacing * float(j), hint).x;
            // Later queries move hint on, but SumOfXAt has to hand back the value left by the
            // first one.
            if (j == c.first) firstHint = hint;
        }
        size_t sumHint = c.hint;
        const float sum = c.path.SumOfXAt(c.base, c.spacing, c.first, c.end, sumHint);
        // Comparing bytes is stricter than ==, which would take -0 and 0 as equal.
        EXPECT_EQ(std::memcmp(&sum, &expected, sizeof sum), 0) << c.what << ": " << sum << " against " << expected;
        EXPECT_EQ(sumHint, firstHint) << c.what;
    }
}
