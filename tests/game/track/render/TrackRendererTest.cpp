// The chunk builder: how the road points are cut into chunks, what each chunk's meshes and
// wall outlines hold, and when a skid mark is laid.
#include "game/track/render/TrackRenderer.h"

#include "game/core/util/RNG.h"

#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <set>

using namespace Korvella::Core;

namespace {

// A straight track up the y axis, one point a unit; the bands widen outwards from x = 0.
std::vector<CurveRoadPoint> StraightTrack(int n, std::function<bool(int)> tarmac = [](int) { return false; }) {
    auto theme = std::make_shared<TrackThemeData>();
    theme->tarmacColor = {0.3f, 0.3f, 0.3f, 1};
    theme->dirtTrackColor = {0.7f, 0.5f, 0.3f, 1};
    theme->bgColor = {0.8f, 0.6f, 0.4f, 1};
    std::vector<CurveRoadPoint> points(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto& p = points[size_t(i)];
        float y = float(i);
        p.index = i;
        p.roadCenter = {0, y};
        p.raceLine = {0, y};
        p.trackPointLeft = {-2, y, 0};
        p.trackPointRight = {2, y, 0};
        p.sideRoadLeft = {-3, y, -0.25f};
        p.sideRoadRight = {3, y, -0.25f};
        p.edgeRoadLeft = {-3.5f, y, -0.25f};
        p.edgeRoadRight = {3.5f, y, -0.25f};
        p.endRoadLeft = {-4, y, -0.5f};
        p.endRoadRight = {4, y, -0.5f};
        p.worldEdgeLeft = {-20, y, -0.5f};
        p.worldEdgeRight = {20, y, -0.5f};
        p.bollardLeft = {-3.2f, y};
        p.bollardRight = {3.2f, y};
        p.hasTarmac = tarmac(i);
        p.theme = theme;
    }
    return points;
}

void BuildAllChunks(TrackRenderer& renderer, const std::vector<CurveRoadPoint>& points) {
    int n = int(points.size());
    for (int c = 0; c < n / renderer.sectionsPerChunk; ++c) {
        int from = c * renderer.sectionsPerChunk;
        renderer.CalculateChunk(c, points, from, std::min(n, from + renderer.sectionsPerChunk + 1));
    }
    for (TrackChunkData& chunk : renderer.chunkDataList) TrackRenderer::CalculateMeshes(chunk);
}

} // namespace

TEST(TrackRenderer, AddQuadMakesTwoTrianglesOfItsOwnVertices) {
    MeshData mesh;
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    TrackRenderer::AddQuad(mesh, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}, red);
    TrackRenderer::AddQuad(mesh, {0, 2, 0}, {1, 2, 0}, {1, 1, 0}, {0, 1, 0}, blue);
    ASSERT_EQ(mesh.vertices.size(), 12u);
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // tl, tr, br, then br, bl, tl.
    EXPECT_EQ(mesh.vertices[0], glm::vec3(0, 1, 0));
    EXPECT_EQ(mesh.vertices[2], glm::vec3(1, 0, 0));
    EXPECT_EQ(mesh.vertices[3], glm::vec3(1, 0, 0));
    EXPECT_EQ(mesh.vertices[4], glm::vec3(0, 0, 0));
    EXPECT_EQ(mesh.vertices[5], glm::vec3(0, 1, 0));
    EXPECT_EQ(mesh.colors[5], red);
    EXPECT_EQ(mesh.colors[6], blue);
}

// 105 points, 10 segments a chunk: 10 chunks over points 0 .. 100, each seam shared; the
// run-out points 101 .. 104 belong to no chunk.
TEST(TrackRenderer, ChunksCoverWholeRunsOfPointsAndShareTheirSeams) {
    RNG::Init(1);
    auto points = StraightTrack(105);
    TrackRenderer renderer;
    BuildAllChunks(renderer, points);
    ASSERT_EQ(renderer.chunkDataList.size(), 10u);
    for (size_t c = 0; c < 10; ++c) {
        const TrackChunkData& chunk = renderer.chunkDataList[c];
        EXPECT_EQ(chunk.chunkId, int(c));
        ASSERT_EQ(chunk.roadPoints.size(), 10u);
        EXPECT_EQ(chunk.roadPoints.front().index, int(c * 10));
        EXPECT_EQ(chunk.roadPoints.back().index, int(c * 10 + 9));
        // 11 bollard points a side: the chunk's own ten and the seam point.
        ASSERT_EQ(chunk.leftBollards.size(), 11u);
        EXPECT_EQ(chunk.leftBollards.back(), points[c * 10 + 10].bollardLeft);
        EXPECT_EQ(chunk.rightBollards.size(), 11u);
        // The middle of the road centres of the chunk's ten points.
        EXPECT_FLOAT_EQ(chunk.myY, float(c * 10) + 4.5f);
    }
    // Seven road bands, two ground strips and two raised strips and rims a side, one wall a side.
    const TrackChunkData& chunk = renderer.chunkDataList[0];
    EXPECT_EQ(chunk.meshData.vertices.size(), 10u * 7 * 6);
    EXPECT_EQ(chunk.worldEdgeData.vertices.size(), 10u * 4 * 6);
    EXPECT_EQ(chunk.worldEdgeRaisedData.vertices.size(), 10u * 4 * 6);
    EXPECT_EQ(chunk.worldEdgeSideData.vertices.size(), 10u * 2 * 6);
}

// What stands on a chunk's points is in the chunk's own lists, once: its points and seam
// carry none of it, and the seam's objects are the next chunk's.
TEST(TrackRenderer, ChunkObjectsAreListedOnceByTheChunkNotOnItsPoints) {
    RNG::Init(1);
    auto points = StraightTrack(21);
    for (int i : {0, 5, 10, 15}) {
        auto placed = std::make_shared<PlacedObject>();
        placed->roadPointIndex = i;
        points[size_t(i)].placeableObjects.push_back(placed);
        points[size_t(i)].placedPooledObjectData.push_back({PoolId::Coin, {0, float(i)}});
    }
    TrackRenderer renderer;
    BuildAllChunks(renderer, points);
    ASSERT_EQ(renderer.chunkDataList.size(), 2u);
    for (size_t c = 0; c < 2; ++c) {
        const TrackChunkData& chunk = renderer.chunkDataList[c];
        ASSERT_EQ(chunk.placeableObjects.size(), 2u) << c;
        EXPECT_EQ(chunk.placeableObjects[0]->roadPointIndex, int(c * 10));
        EXPECT_EQ(chunk.placeableObjects[1]->roadPointIndex, int(c * 10 + 5));
        ASSERT_EQ(chunk.placedPooledObjectData.size(), 2u) << c;
        EXPECT_EQ(chunk.placedPooledObjectData[1].position, glm::vec2(0, float(c * 10 + 5)));
        for (const CurveRoadPoint& p : chunk.roadPoints) {
            EXPECT_TRUE(p.placeableObjects.empty() && p.placedPooledObjectData.empty()) << p.index;
            EXPECT_EQ(p.theme, points[0].theme);
        }
        EXPECT_EQ(chunk.seam.index, int(c * 10 + 10));
        EXPECT_TRUE(chunk.seam.placeableObjects.empty() && chunk.seam.placedPooledObjectData.empty());
    }
}

TEST(TrackRenderer, TrackBandTakesTarmacOrDirtColourAndTheWorldEdgeRises) {
    RNG::Init(1);
    auto points = StraightTrack(21, [](int i) { return i >= 5; });
    TrackRenderer renderer;
    BuildAllChunks(renderer, points);
    const TrackChunkData& chunk = renderer.chunkDataList[0];
    const TrackThemeData& theme = *points[0].theme;
    // The fourth road quad of each segment is the track band; it takes the colour of the
    // segment's far point.
    for (int segment = 0; segment < 10; ++segment) {
        size_t band = size_t(segment * 7 + 3) * 6;
        engine::Color expected = points[size_t(segment + 1)].hasTarmac ? theme.tarmacColor : theme.dirtTrackColor;
        EXPECT_EQ(chunk.meshData.colors[band], expected) << "segment " << segment;
    }
    // Raised vertices sit 1 to 2 units nearer the camera than the point they come from.
    for (const glm::vec3& v : chunk.worldEdgeRaisedData.vertices) {
        EXPECT_LE(v.z, -0.5f - 1.0f);
        EXPECT_GE(v.z, -0.5f - 2.0f);
    }
    // The rims lie 0.1 towards +x of the end-road line on both sides.
    std::set<float> xs;
    for (const glm::vec3& v : chunk.worldEdgeData.vertices) xs.insert(v.x);
    EXPECT_EQ(xs, (std::set<float>{-20, -4, -3.9f, 4, 4.1f, 20}));
}

TEST(TrackRenderer, WallOutlinesRunFromTheBollardLinesToTheWorldEdge) {
    RNG::Init(1);
    auto points = StraightTrack(11);
    TrackRenderer renderer;
    renderer.CalculateChunk(0, points, 0, 11);
    const auto& left = renderer.chunkDataList[0].worldEdgeLeftPolyPoints;
    const auto& right = renderer.chunkDataList[0].worldEdgeRightPolyPoints;
    ASSERT_EQ(left.size(), 22u);
    ASSERT_EQ(right.size(), 22u);
    EXPECT_EQ(left.front(), glm::vec2(-3.2f, 0));
    EXPECT_EQ(left[10], glm::vec2(-3.2f, 10));
    EXPECT_EQ(left[11], glm::vec2(-20, 10));
    EXPECT_EQ(left.back(), glm::vec2(-20, 0));
    EXPECT_EQ(right.front(), glm::vec2(20, 0));
    EXPECT_EQ(right[11], glm::vec2(3.2f, 10));
    EXPECT_EQ(right.back(), glm::vec2(3.2f, 0));
}

// A skid mark needs tarmac at its three points, never starts at point 0 and always ends
// inside the track. Each segment draws its spacing; only segments that could hold a mark draw
// the chance, and each mark draws its position across the band and its template.
TEST(TrackRenderer, SkidMarksLieOnTarmacWithTheirDrawsInOrder) {
    auto tarmac = [](int i) { return i >= 10 && i < 40; };
    auto points = StraightTrack(51, tarmac);
    size_t marks = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        RNG::Init(seed);
        TrackRenderer renderer;
        auto before = RNG::drawCount();
        BuildAllChunks(renderer, points);
        uint64_t draws = RNG::drawCount() - before;
        size_t found = 0;
        for (const auto& chunk : renderer.chunkDataList) {
            for (const auto& decal : chunk.spriteShapes) {
                int i = int(std::lround(decal.point1.y)), k = i - int(std::lround(decal.point0.y));
                EXPECT_TRUE(k == 2 || k == 3);
                EXPECT_EQ(int(std::lround(decal.point2.y)), i + k);
                EXPECT_GE(i - k, 1);
                EXPECT_LT(i + k, 51);
                EXPECT_TRUE(tarmac(i - k) && tarmac(i) && tarmac(i + k)) << "mark at " << i;
                EXPECT_EQ(decal.color, points[0].theme->tarmacSkidColor);
                EXPECT_FALSE(decal.spriteShape.empty());
                ++found;
            }
        }
        // Segments 1 .. 50 each draw k; the 30 ending on tarmac (10 .. 39, all with room for
        // k) also draw the chance; each mark draws two more.
        EXPECT_EQ(draws, 50u + 30u + 2 * found);
        marks += found;
    }
    EXPECT_GT(marks, 0u) << "forty seeds laid no mark at all";
}

namespace {

testing::AssertionResult SamePoint(const CurveRoadPoint& a, const CurveRoadPoint& b) {
    const bool same = a.worldEdgeLeft == b.worldEdgeLeft && a.worldEdgeRight == b.worldEdgeRight &&
                      a.endRoadLeft == b.endRoadLeft && a.endRoadRight == b.endRoadRight &&
                      a.edgeRoadLeft == b.edgeRoadLeft && a.edgeRoadRight == b.edgeRoadRight &&
                      a.sideRoadLeft == b.sideRoadLeft && a.sideRoadRight == b.sideRoadRight &&
                      a.trackPointLeft == b.trackPointLeft && a.trackPointRight == b.trackPointRight &&
                      a.roadCenter == b.roadCenter && a.bollardLeft == b.bollardLeft && a.bollardRight == b.bollardRight &&
                      a.raceLine == b.raceLine && a.direction == b.direction && a.powerOn == b.powerOn &&
                      a.normal == b.normal && a.hasTarmac == b.hasTarmac && a.stress == b.stress &&
                      a.straightValue == b.straightValue && a.trackT == b.trackT && a.theme == b.theme &&
                      a.placeableObjects == b.placeableObjects && a.placedPooledObjectData.size() == b.placedPooledObjectData.size() &&
                      a.index == b.index;
    if (same) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "points " << a.index << " and " << b.index << " differ";
}

// Everything a chunk holds after the build, clouds aside.
testing::AssertionResult SameChunk(const TrackChunkData& a, const TrackChunkData& b) {
    if (a.chunkId != b.chunkId) return testing::AssertionFailure() << "ids " << a.chunkId << ", " << b.chunkId;
    const std::string at = "chunk " + std::to_string(a.chunkId) + ": ";
    if (a.leftBollards != b.leftBollards || a.rightBollards != b.rightBollards) return testing::AssertionFailure() << at << "bollards";
    if (a.worldEdgeLeftPolyPoints != b.worldEdgeLeftPolyPoints || a.worldEdgeRightPolyPoints != b.worldEdgeRightPolyPoints)
        return testing::AssertionFailure() << at << "walls";
    if (a.theme != b.theme || a.myY != b.myY || a.placeableObjects != b.placeableObjects)
        return testing::AssertionFailure() << at << "theme, middle or objects";
    if (a.placedPooledObjectData.size() != b.placedPooledObjectData.size()) return testing::AssertionFailure() << at << "pooled objects";
    for (size_t i = 0; i < a.placedPooledObjectData.size(); ++i)
        if (a.placedPooledObjectData[i].position != b.placedPooledObjectData[i].position)
            return testing::AssertionFailure() << at << "pooled object " << i;
    if (a.spriteShapes.size() != b.spriteShapes.size()) return testing::AssertionFailure() << at << "skid mark count";
    for (size_t i = 0; i < a.spriteShapes.size(); ++i) {
        const SpriteShapeData &x = a.spriteShapes[i], &y = b.spriteShapes[i];
        if (x.point0 != y.point0 || x.point1 != y.point1 || x.point2 != y.point2 || x.color != y.color || x.spriteShape != y.spriteShape)
            return testing::AssertionFailure() << at << "skid mark " << i;
    }
    if (a.roadPoints.size() != b.roadPoints.size()) return testing::AssertionFailure() << at << "point count";
    for (size_t i = 0; i < a.roadPoints.size(); ++i)
        if (auto same = SamePoint(a.roadPoints[i], b.roadPoints[i]); !same) return same << " in " << at;
    return SamePoint(a.seam, b.seam) << " (seam of " << at << ")";
}

} // namespace

// The chunks are built over helper threads: they come out the same for any number of helpers,
// and the same as chunk by chunk, with the random draws in the same order. Tracks of no chunk,
// one, fewer chunks than a thread's share, and many, with tarmac, objects and two themes.
TEST(TrackRenderer, ChunksAreTheSameForAnyNumberOfHelpers) {
    engine::WorkerPool none(0), seven(7);
    auto other = std::make_shared<TrackThemeData>();
    other->tarmacSkidColor = {0.1f, 0.2f, 0.3f, 1};
    for (int n : {0, 1, 9, 10, 11, 45, 105, 1003}) {
        auto points = StraightTrack(n, [](int i) { return i % 37 < 25; });
        for (int i = 0; i < n; i += 7) {
            auto placed = std::make_shared<PlacedObject>();
            placed->roadPointIndex = i;
            points[size_t(i)].placeableObjects.push_back(placed);
            points[size_t(i)].placedPooledObjectData.push_back({PoolId::Coin, {0.5f, float(i)}});
        }
        for (int i = n / 2; i < n; ++i) points[size_t(i)].theme = other;

        RNG::Init(5);
        TrackRenderer single;
        BuildAllChunks(single, points);

        std::vector<std::vector<CloudPlacement>> clouds;
        float next = 0;
        for (engine::WorkerPool* pool : {&none, &seven}) {
            RNG::Init(5);
            TrackRenderer renderer;
            renderer.trackChunkRenderer = [](engine::GameObject&) {};
            renderer.Calculate(points, *pool);
            ASSERT_EQ(renderer.chunkDataList.size(), single.chunkDataList.size()) << n << " points";
            ASSERT_EQ(renderer.renderedChunks.size(), single.chunkDataList.size()) << n << " points";
            for (size_t c = 0; c < renderer.chunkDataList.size(); ++c) {
                EXPECT_TRUE(SameChunk(renderer.chunkDataList[c], single.chunkDataList[c])) << n << " points";
                EXPECT_EQ(renderer.renderedChunks[c].myY, single.chunkDataList[c].myY);
                if (pool == &none) clouds.push_back(renderer.chunkDataList[c].clouds);
                else {
                    const auto& drawn = renderer.chunkDataList[c].clouds;
                    ASSERT_EQ(drawn.size(), clouds[c].size()) << n << " points, chunk " << c;
                    for (size_t k = 0; k < drawn.size(); ++k)
                        EXPECT_TRUE(drawn[k].roadPoint == clouds[c][k].roadPoint && drawn[k].across == clouds[c][k].across &&
                                    drawn[k].height == clouds[c][k].height && drawn[k].sprite == clouds[c][k].sprite);
                }
            }
            // The stream is left at the same place.
            const float after = RNG::Value();
            if (pool == &none) next = after;
            else EXPECT_EQ(after, next) << n << " points";
        }
    }
}
