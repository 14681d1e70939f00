/*
 * Cuts the road points into chunks of data, then makes and switches their scene objects as the
 * camera moves. Calculate must come first: it draws the random skid marks, fills the chunks over
 * the pool, then draws clouds and sets up the switching list. Entry c of renderedChunks belongs to
 * entry c of chunkDataList, and Stream relies on that pairing. Update passes the camera's y to
 * Stream, which has Made build an object when its chunk first comes into range. CalculateMeshes
 * needs nothing but a filled chunk, so it can run long after the road points were read.
 */
#include "game/track/render/TrackRenderer.h"

#include "game/core/GameVars.h"
#include "game/core/MasterManager.h"
#include "game/core/util/RNG.h"
#include "game/track/render/Cloud.h"
#include "game/track/render/Fog.h"
#include "game/track/render/TrackChunkRenderer.h"
#include "game/track/ThemeShare.h"

#include "engine/core/Noise.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Korvella::Core {
namespace {

using engine::Color;

// FillChunk calls this from several threads; a function-local static is initialised once even when
// they arrive together.
const TrackThemeData& ThemeOf(const CurveRoadPoint& p) {
    static const TrackThemeData fallback;   // a point without a theme draws in the defaults
    return p.theme ? *p.theme : fallback;
}

// Linear in each channel, alpha included, with t not clamped: a red of 0.5 blended 0.1 towards
// black gives 0.45.
Color Blend(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Height is taken off z while x and y stay, so a raised corner lies straight over its ground
// corner.
glm::vec3 Raised(glm::vec3 p, float height) { return {p.x, p.y, p.z - height}; }

} // namespace

void TrackRenderer::Awake() { instance = this; }

void TrackRenderer::OnDestroy() {
    // A later renderer may have taken over the instance in its Awake; destroying this one must not
    // clear that.
    if (instance == this) instance.reset();
}

void TrackRenderer::AddQuad(MeshData& mesh, glm::vec3 tl, glm::vec3 tr, glm::vec3 br, glm::vec3 bl, Color colour) {
    // Grown a quad at a time and written in place: the track build adds some 60,000 of them.
    const size_t at = mesh.vertices.size();
    // Corners are repeated rather than indexed twice, so the colour list needs six entries too and
    // the indices simply count up: the second quad of a mesh uses 6 to 11.
    mesh.vertices.insert(mesh.vertices.end(), {tl, tr, br, br, bl, tl});
    mesh.colors.insert(mesh.colors.end(), 6, colour);
    const int first = int(at);
    mesh.triangles.insert(mesh.triangles.end(), {first, first + 1, first + 2, first + 3, first + 4, first + 5});
}

// The order of the random calls is part of the result: moving a draw, or making one on a pool
// thread, changes every later draw from the same sequence.
void TrackRenderer::Calculate(const std::vector<CurveRoadPoint>& roadPoints, engine::WorkerPool& pool) {
    if (sectionsPerChunk < 1) throw std::invalid_argument("TrackRenderer: sectionsPerChunk must be 1 or more");
    chunkDataList.clear();
    const int n = int(roadPoints.size());
    // Whole division, so a remainder makes no chunk of its own. With 10 sections, 21 points give
    // two chunks, points 0 to 10 and 10 to 20, sharing point 10; with 20 points the second stops
    // at 19 and is a segment shorter.
    const int count = n / sectionsPerChunk;
    auto runOf = [&](int c, int& from, int& to) {
        from = c * sectionsPerChunk;
        // One past the last point; the extra 1 takes in the seam point, and the min keeps the last
        // run inside the track.
        to = std::min(n, from + sectionsPerChunk + 1);
    };

    // The draws stay on this thread, in the order the chunks make them: first every chunk's
    // skid marks (the clouds follow below), while a helper makes the chunks' entries. The
    // chunks' lists and copies of their points, which draw nothing, are then made over the
    // pool, each chunk into its own entry.
    std::vector<SkidMark> marks;
    // Offsets rather than pointers, because marks may move in memory as it grows. Chunk c owns the
    // marks from firstMark[c] up to firstMark[c + 1], hence the one extra entry that closes the
    // last chunk.
    std::vector<size_t> firstMark(size_t(count) + 1, 0);
    // The two jobs write to different containers, so they need no lock; both must be finished
    // before the filling below starts.
    pool.Alongside(
        [&] {
            for (int c = 0; c < count; ++c) {
                int from, to;
                runOf(c, from, to);
                firstMark[size_t(c)] = marks.size();
                DrawSkidMarks(roadPoints, from, to, marks);
            }
            firstMark[size_t(count)] = marks.size();
        },
        [&] { chunkDataList.resize(size_t(count)); });
    pool.ForRange(size_t(count), 4, [&](size_t begin, size_t end) {
        for (size_t c = begin; c < end; ++c) {
            int from, to;
            runOf(int(c), from, to);
            // A chunk without marks gets two equal pointers, which FillChunk takes as an empty
            // range.
            FillChunk(chunkDataList[c], int(c), roadPoints, from, to, marks.data() + firstMark[c],
                      marks.data() + firstMark[c + 1]);
        }
    });

    // Objects of an earlier Calculate go before their entries do, or they would stay in the scene
    // with nothing left to switch them. Those already destroyed fail the lock and are passed over.
    for (auto& chunk : renderedChunks)
        if (auto* old = chunk.trackChunkRenderer.lock()) engine::GameObject::DestroyImmediate(&old->gameObject());
    renderedChunks.clear();
    // An empty track needs no template, so it is asked for only when there are chunks.
    if (!chunkDataList.empty() && !trackChunkRenderer) throw std::logic_error("TrackRenderer: no chunk template");
    // The clouds draw after every chunk's skid marks, chunk by chunk; each cloud is made when
    // its chunk first switches on.
    renderedChunks.reserve(chunkDataList.size());
    for (TrackChunkData& data : chunkDataList) {
        // Zero or a negative number means no clouds: the loop below does not run and makes no
        // further draws.
        const int clouds = RNG::Range(-2, 5);
        // The sign test matters: a negative count turned into size_t would ask for an enormous
        // reserve.
        if (clouds > 0 && !data.roadPoints.empty()) data.clouds.reserve(size_t(clouds));
        for (int i = 0; i < clouds; ++i) {
            // Called before the empty test, so the number of calls depends on the cloud count
            // alone. A chunk can be empty: with one section per chunk, the last run is a single
            // point and has no segment.
            const int at = RNG::Range(0, int(data.roadPoints.size()));
            if (data.roadPoints.empty()) continue;   // nothing to float over
            data.clouds.push_back(Cloud::Draw(at));
        }
        // Nothing is made or switched on yet; the entry carries a copy of the chunk's y for Stream
        // to compare.
        renderedChunks.push_back({nullptr, false, data.myY, false});
    }

    // Below here point 0 is read. The old chunks are already gone by now, so an empty track also
    // clears the view.
    if (roadPoints.empty()) return;
    if (!camera.lock()) camera = engine::Camera::main();   // none given: the scene's main camera
    if (auto* cam = camera.lock()) cam->backgroundColor = ThemeOf(roadPoints[0]).bgColor;
    if (auto* f = fog.lock()) {
        static const TrackThemeData fallback;
        // The fog follows the theme of chunk 0, which FillChunk takes from that chunk's last
        // segment, while the background above follows point 0. Without a chunk or a theme, the
        // defaults serve.
        const TrackThemeData& first = chunkDataList.empty() || !chunkDataList[0].theme ? fallback : *chunkDataList[0].theme;
        f->gameObject().SetActive(true);
        f->Init(first.fogSkyColor1, first.fogFloorColor);
        f->Draw();
    }
}

// The same two steps as Calculate for a single run, without clouds. It adds no entry to
// renderedChunks, so Stream does not switch this chunk. The run needs at least one point.
void TrackRenderer::CalculateChunk(int chunkId, const std::vector<CurveRoadPoint>& roadPoints, int from, int to) {
    std::vector<SkidMark> marks;
    DrawSkidMarks(roadPoints, from, to, marks);
    TrackChunkData chunk;
    FillChunk(chunk, chunkId, roadPoints, from, to, marks.data(), marks.data() + marks.size());
    chunkDataList.push_back(std::move(chunk));
}

// Appends at most one mark per point, in rising order of i, which FillChunk needs to match them up
// in a single pass.
void TrackRenderer::DrawSkidMarks(const std::vector<CurveRoadPoint>& roadPoints, int from, int to, std::vector<SkidMark>& marks) {
    const int n = int(roadPoints.size());
    for (int i = from + 1; i < to; ++i) {
        // Now and then a skid mark across three tarmac points.
        const int k = RNG::Range(2, 4);
        // The outer points may lie in neighbouring chunks but must be on the track, and point 0 is
        // left out: with 100 points and k = 3, i can run from 4 to 96.
        if (roadPoints[size_t(i)].hasTarmac && i - k >= 1 && i + k < n) {
            const float v = RNG::Value();
            if (v < 0.2f && roadPoints[size_t(i - k)].hasTarmac && roadPoints[size_t(i + k)].hasTarmac) {
                const float t = RNG::Range(0.1f, 0.8f);
                // The name is kept by pointer and copied in FillChunk, so the string must live
                // until then.
                marks.push_back({i, k, t, &MasterManager::GameData().GetTarmacMark()});
            }
        }
    }
}

// Safe to run for several chunks at once because it writes to its own chunk and only reads the
// points and marks. Segment i runs from point i - 1 to i and stores the former. For from = 10 and
// to = 21 the chunk holds points 10 to 19, seam 20 and 11 bollards a side.
void TrackRenderer::FillChunk(TrackChunkData& chunk, int chunkId, const std::vector<CurveRoadPoint>& roadPoints, int from,
                              int to, const SkidMark* mark, const SkidMark* marksEnd) {
    chunk.chunkId = chunkId;
    ThemeShare themes;   // chunks are filled on several threads at once
    // Starting from the opposite infinities lets the first point set both limits.
    float min = std::numeric_limits<float>::infinity(), max = -std::numeric_limits<float>::infinity();
    const size_t segments = size_t(std::max(to - from - 1, 0));
    // Every list at its final size up front: a track is thousands of points.
    size_t placed = 0, pooled = 0;
    // Covers the same points as prev in the main loop, leaving out the seam, so the sums match
    // what is inserted.
    for (int i = from; i + 1 < to; ++i) {
        placed += roadPoints[size_t(i)].placeableObjects.size();
        pooled += roadPoints[size_t(i)].placedPooledObjectData.size();
    }
    chunk.roadPoints.reserve(segments);
    chunk.placeableObjects.reserve(placed);
    chunk.placedPooledObjectData.reserve(pooled);
    chunk.spriteShapes.reserve(size_t(marksEnd - mark));
    chunk.leftBollards.reserve(segments + 1);
    chunk.rightBollards.reserve(segments + 1);
    // Each point of the run goes in twice, once for either side of the wall: 11 points make 22
    // corners.
    chunk.worldEdgeLeftPolyPoints.reserve(2 * size_t(std::max(to - from, 0)));
    chunk.worldEdgeRightPolyPoints.reserve(2 * size_t(std::max(to - from, 0)));

    for (int i = from + 1; i < to; ++i) {
        const CurveRoadPoint& prev = roadPoints[size_t(i - 1)];
        const CurveRoadPoint& cur = roadPoints[size_t(i)];

        // 1. The point's content joins the chunk.
        chunk.roadPoints.push_back(prev.WithoutObjectsOrTheme());   // the objects are in the chunk's lists
        chunk.roadPoints.back().theme = themes.Of(prev.theme);
        chunk.placeableObjects.insert(chunk.placeableObjects.end(), prev.placeableObjects.begin(), prev.placeableObjects.end());
        chunk.leftBollards.push_back(prev.bollardLeft);
        chunk.rightBollards.push_back(prev.bollardRight);
        // The last segment also adds its end point, so the bollard lines reach the seam where the
        // next chunk's begin.
        if (i == to - 1) {
            chunk.leftBollards.push_back(cur.bollardLeft);
            chunk.rightBollards.push_back(cur.bollardRight);
        }
        chunk.placedPooledObjectData.insert(chunk.placedPooledObjectData.end(), prev.placedPooledObjectData.begin(),
                                            prev.placedPooledObjectData.end());
        min = std::min(min, prev.roadCenter.y);
        max = std::max(max, prev.roadCenter.y);

        // 2. The skid mark drawn at this point, if any.
        if (mark != marksEnd && mark->at == i) {
            const int k = mark->k;
            const float t = mark->t;
            SpriteShapeData decal;
            // The same t at all three points keeps the decal in its place across the track. For i
            // = 30 and k = 3 it runs through points 27, 30 and 33, read from the whole track
            // because they may be outside this run.
            decal.point0 = roadPoints[size_t(i - k)].GetTrackPoint(t);
            decal.point1 = cur.GetTrackPoint(t);
            decal.point2 = roadPoints[size_t(i + k)].GetTrackPoint(t);
            decal.spriteShape = *mark->spriteShape;
            decal.color = ThemeOf(prev).tarmacSkidColor;
            chunk.spriteShapes.push_back(std::move(decal));
            ++mark;
        }
    }
    // The seam is the last point of the run (to > from); its objects are the next chunk's.
    chunk.seam = roadPoints[size_t(to - 1)].WithoutObjectsOrTheme();
    chunk.seam.theme = themes.Of(roadPoints[size_t(to - 1)].theme);
    if (to - from >= 2) chunk.theme = themes.Of(roadPoints[size_t(to - 2)].theme);   // the last segment's

    // 7. The walls reach from the bollard lines out to the world edge.
    for (int j = from; j < to; ++j) chunk.worldEdgeLeftPolyPoints.push_back(roadPoints[size_t(j)].bollardLeft);
    for (int j = to - 1; j >= from; --j)
        chunk.worldEdgeLeftPolyPoints.push_back(glm::vec2(roadPoints[size_t(j)].worldEdgeLeft));
    for (int j = from; j < to; ++j) chunk.worldEdgeRightPolyPoints.push_back(glm::vec2(roadPoints[size_t(j)].worldEdgeRight));
    for (int j = to - 1; j >= from; --j) chunk.worldEdgeRightPolyPoints.push_back(roadPoints[size_t(j)].bollardRight);

    // 8.
    chunk.myY = min + (max - min) / 2;
}

// Appends without clearing, so a second call on the same chunk would double its quads.
void TrackRenderer::CalculateMeshes(TrackChunkData& chunk) {
    const glm::vec3 s{0.1f, 0, 0};
    const Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
    const size_t segments = chunk.roadPoints.size();
    auto reserve = [segments](MeshData& mesh, size_t quads) {
        mesh.vertices.reserve(mesh.vertices.size() + segments * quads * 6);
        mesh.colors.reserve(mesh.colors.size() + segments * quads * 6);
        mesh.triangles.reserve(mesh.triangles.size() + segments * quads * 6);
    };
    // These counts mirror the AddQuad calls below and should change with them; ten segments give
    // the road mesh 10 * 7 * 6 = 420 vertices.
    reserve(chunk.meshData, 7);
    reserve(chunk.worldEdgeData, 4);
    reserve(chunk.worldEdgeRaisedData, 4);
    reserve(chunk.worldEdgeSideData, 2);

    for (size_t j = 0; j < segments; ++j) {
        const CurveRoadPoint& prev = chunk.roadPoints[j];
        // The last segment ends at the seam, the next chunk's first point, so no gap opens between
        // chunks.
        const CurveRoadPoint& cur = j + 1 < segments ? chunk.roadPoints[j + 1] : chunk.seam;
        const TrackThemeData& theme = ThemeOf(prev);

        // 3. The world edge's shades.
        const Color bg = theme.bgColor;
        // From a background channel of 0.5 these come to 0.45, 0.55, 0.4775 and 0.475; c3 starts
        // from c1, not from the background.
        const Color c1 = Blend(bg, black, 0.1f), c2 = Blend(bg, white, 0.1f);
        const Color c3 = Blend(c1, white, 0.05f), c4 = Blend(bg, black, 0.05f);

        // 4. How far the world edge rises at each end of the segment.
        const float hP = engine::Mathf::PerlinNoise(0, prev.raceLine.y * 0.2f) + 1;
        const float hC = engine::Mathf::PerlinNoise(0, cur.raceLine.y * 0.2f) + 1;

        // 5, 6. From the left world edge across to the right one.
        auto& side = chunk.worldEdgeSideData;
        auto& raised = chunk.worldEdgeRaisedData;
        auto& edge = chunk.worldEdgeData;
        auto& road = chunk.meshData;
        const glm::vec3 pL = prev.endRoadLeft, cL = cur.endRoadLeft, pR = prev.endRoadRight, cR = cur.endRoadRight;
        const glm::vec3 pWL = prev.worldEdgeLeft, cWL = cur.worldEdgeLeft, pWR = prev.worldEdgeRight, cWR = cur.worldEdgeRight;

        // An upright face from the ground to the raised edge above the same line; the last quad
        // does this on the right.
        AddQuad(side, Raised(pL, hP), Raised(cL, hC), cL, pL, c4);
        AddQuad(raised, Raised(cWL, hC), Raised(cL + s, hC), Raised(pL + s, hP), Raised(pWL, hP), bg);
        AddQuad(raised, Raised(cL + s, hC), Raised(cL, hC), Raised(pL, hP), Raised(pL + s, hP), c2);
        AddQuad(edge, cWL, cL + s, pL + s, pWL, c1);
        AddQuad(edge, cL + s, cL, pL, pL + s, c3);
        AddQuad(road, cur.endRoadLeft, cur.edgeRoadLeft, prev.edgeRoadLeft, prev.endRoadLeft, theme.roadEndColor);
        AddQuad(road, cur.edgeRoadLeft, cur.sideRoadLeft, prev.sideRoadLeft, prev.edgeRoadLeft, theme.roadEdgeColor);
        AddQuad(road, cur.sideRoadLeft, cur.trackPointLeft, prev.trackPointLeft, prev.sideRoadLeft, theme.roadColor);
        // The far point chooses between tarmac and dirt, while the near point's theme supplies the
        // colour.
        AddQuad(road, cur.trackPointLeft, cur.trackPointRight, prev.trackPointRight, prev.trackPointLeft,
                cur.hasTarmac ? theme.tarmacColor : theme.dirtTrackColor);
        AddQuad(road, cur.trackPointRight, cur.sideRoadRight, prev.sideRoadRight, prev.trackPointRight, theme.roadColor);
        AddQuad(road, cur.sideRoadRight, cur.edgeRoadRight, prev.edgeRoadRight, prev.sideRoadRight, theme.roadEdgeColor);
        AddQuad(road, cur.edgeRoadRight, cur.endRoadRight, prev.endRoadRight, prev.edgeRoadRight, theme.roadEndColor);
        AddQuad(edge, cR, cR + s, pR + s, pR, c3);
        AddQuad(edge, cR + s, cWR, pWR, pR + s, c1);
        AddQuad(raised, Raised(cR, hC), Raised(cR + s, hC), Raised(pR + s, hP), Raised(pR, hP), c2);
        AddQuad(raised, Raised(cR + s, hC), Raised(cWR, hC), Raised(pWR, hP), Raised(pR + s, hP), bg);
        AddQuad(side, Raised(pR, hP), Raised(cR, hC), cR, pR, c4);
    }
}

void TrackRenderer::Update() {
    if (!GameVars::sceneInitialised) return;
    // Looked up again each frame for as long as neither reference is alive; with no camera found,
    // y counts as 0.
    if (!cameraTransform.lock() && !camera.lock()) camera = engine::Camera::main();
    float camY = 0;
    if (auto* t = cameraTransform.lock()) camY = t->position().y;
    else if (auto* cam = camera.lock()) camY = cam->transform().position().y;
    Stream(camY);
}

void TrackRenderer::Stream(float camY) {
    for (size_t c = 0; c < renderedChunks.size(); ++c) {
        // Most chunks, most frames: nothing to make or switch. They are passed over in a tight
        // loop that reads the settings once; they are read again after each chunk that does
        // something, as making or switching one runs game code.
        const bool all = renderAll;
        const float behind = renderDistanceBehind, inFront = renderDistanceInFront;
        const size_t count = renderedChunks.size(), withData = chunkDataList.size();
        for (; c < count; ++c) {
            const RenderChunk& chunk = renderedChunks[c];
            const float diff = chunk.myY - camY;
            // Both limits are exclusive: at camY 50 with 10 either way, a chunk at 41 is on and
            // one at 40 or 60 is off.
            const bool shouldBeActive = all || (-behind < diff && diff < inFront);
            if (shouldBeActive != chunk.isRendered || (shouldBeActive && !chunk.made && c < withData)) break;
        }
        if (c >= count) break;

        RenderChunk& chunk = renderedChunks[c];
        float diff = chunk.myY - camY;
        bool shouldBeActive = renderAll || (-renderDistanceBehind < diff && diff < renderDistanceInFront);
        // Has to come before the lock below, since Made is what sets the reference.
        if (shouldBeActive && !chunk.made && c < chunkDataList.size()) Made(chunk, chunkDataList[c]);
        if (shouldBeActive == chunk.isRendered) continue;
        auto* renderer = chunk.trackChunkRenderer.lock();
        // An object destroyed elsewhere is passed over, and made stays true, so it is not built
        // again.
        if (!renderer) continue;
        if (shouldBeActive && !chunk.isRendered) {
            renderer->gameObject().SetActive(true);
            renderer->Activate();
            // Set last: should a call above throw, the chunk still counts as off and the next
            // Stream tries again.
            chunk.isRendered = true;
        } else if (!shouldBeActive && chunk.isRendered) {
            renderer->gameObject().SetActive(false);
            renderer->Deactivate();
            chunk.isRendered = false;
        }
    }
}

TrackChunkRenderer* TrackRenderer::Made(RenderChunk& chunk, TrackChunkData& data) {
    // Set before anything can throw, so a failing template is not instantiated again every frame.
    chunk.made = true;
    auto& object = engine::GameObject::Instantiate(trackChunkRenderer, &transform(), "Chunk " + std::to_string(data.chunkId));
    // Stays off while Render fills it; Stream switches it on afterwards.
    object.SetActive(false);
    auto* renderer = object.GetComponent<TrackChunkRenderer>();
    if (!renderer) throw std::logic_error("TrackRenderer: the chunk template has no TrackChunkRenderer on its root");
    renderer->Render(data);
    chunk.trackChunkRenderer = renderer;
    return renderer;
}

} // namespace Korvella::Core
