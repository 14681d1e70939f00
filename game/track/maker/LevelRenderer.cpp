/*
 * Turns the maker's points into chunk objects, each with one vertex-coloured mesh and three
 * polygon colliders. LevelRenderer::Render splits the list into index ranges, instantiates the
 * chunk template for each and passes the range to ChunkRenderer::Render. That method collects
 * quads through AddQuad, hands them to the mesh, and then traces the collider outlines from the
 * same points.
 */
#include "game/track/maker/LevelRenderer.h"

#include "game/core/Theme.h"
#include "game/track/maker/ChunkRenderer.h"
#include "game/track/maker/LevelMaker.h"
#include "game/track/render/MeshData.h"

#include <algorithm>

namespace Korvella::Core {

void LevelRenderer::Awake() { instance = this; }

void LevelRenderer::OnDestroy() {
    if (instance == this) instance.reset();
}

void LevelRenderer::Render() {
    auto* maker = levelMaker.lock();
    if (!maker || !chunkRenderer || chunkSize < 1) return;
    const int n = int(maker->roadPoints.size());
    // Rounds up so that a partly filled last chunk is included. Each chunk after the first starts
    // one point early, to draw the strip that joins it to the previous one: 120 points in chunks
    // of 50 give the ranges 0 to 50, 49 to 100 and 99 to 120, with the end excluded.
    const int chunks = (n + chunkSize - 1) / chunkSize;
    for (int i = 0; i < chunks; ++i) {
        auto& object = engine::GameObject::Instantiate(chunkRenderer, &transform(), "Chunk " + std::to_string(i));
        object.SetActive(true);
        if (auto* chunk = object.GetComponent<ChunkRenderer>())
            chunk->Render(*maker, std::clamp(i * chunkSize - 1, 0, n), std::clamp((i + 1) * chunkSize, 0, n));
    }
}

// Each collider sits on a child object of its own, so the left edge, right edge and road can be
// told apart by the object that is hit.
void ChunkRenderer::Build(engine::GameObject& root) {
    auto& chunk = root.AddComponent<ChunkRenderer>();
    chunk.meshFilter = &root.AddComponent<engine::MeshFilter>();
    auto& renderer = root.AddComponent<engine::MeshRenderer>();
    renderer.sharedMaterial = std::make_shared<engine::Material>("Unlit/VertexColor");
    renderer.sortingLayerName = "Road";
    chunk.meshRenderer = &renderer;
    chunk.worldEdgeLeftPoly = &engine::GameObject::Create("Left Edge", &root.transform()).AddComponent<engine::PolygonCollider2D>();
    chunk.worldEdgeRightPoly = &engine::GameObject::Create("Right Edge", &root.transform()).AddComponent<engine::PolygonCollider2D>();
    chunk.roadPoly = &engine::GameObject::Create("Road", &root.transform()).AddComponent<engine::PolygonCollider2D>();
}

// Corners must be given in order around the quad, as the two triangles share the diagonal from a
// to c. Vertices are not shared between quads, which keeps the colours sharp where edge and road
// meet. The third quad starts at base 8 and adds 8, 9, 10 and 10, 11, 8.
void ChunkRenderer::AddQuad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, engine::Color colour) {
    int base = int(vertices.size());
    for (glm::vec2 p : {a, b, c, d}) {
        vertices.push_back({p.x, p.y, 0});
        colors.push_back(colour);
    }
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

void ChunkRenderer::Render(const LevelMaker& maker, int from, int to) {
    vertices.clear();
    triangles.clear();
    colors.clear();
    const auto& p = maker.roadPoints;
    // Without a Theme in the scene, the colours come from a default-constructed one.
    const Theme* theme = Theme::instance.lock();
    const Theme defaults;
    const engine::Color edge = theme ? theme->edgeColor : defaults.edgeColor;
    const engine::Color road = theme ? theme->mainRoadColor : defaults.mainRoadColor;
    // Each pair of neighbouring points gives three quads: left strip, right strip and road.
    for (int k = from + 1; k < to; ++k) {
        const RoadPoint &a = p[size_t(k - 1)], &b = p[size_t(k)];
        AddQuad(a.edgeLeft, a.roadLeft, b.roadLeft, b.edgeLeft, edge);
        AddQuad(a.roadRight, a.edgeRight, b.edgeRight, b.roadRight, edge);
        AddQuad(a.roadLeft, a.roadRight, b.roadRight, b.roadLeft, road);
    }
    ReplaceMesh(meshFilter.lock(), vertices, triangles, colors);
    // Goes up one side and back down the other, so the points form a single loop that does not
    // jump across the strip; three road points give six outline points.
    auto outline = [&](glm::vec2 RoadPoint::*forwards, glm::vec2 RoadPoint::*backwards) {
        std::vector<glm::vec2> points;
        for (int k = from; k < to; ++k) points.push_back(p[size_t(k)].*forwards);
        for (int k = to - 1; k >= from; --k) points.push_back(p[size_t(k)].*backwards);
        return points;
    };
    if (to - from < 2) return;   // too short for an outline
    if (auto* left = worldEdgeLeftPoly.lock()) left->SetPoints(outline(&RoadPoint::edgeLeft, &RoadPoint::worldEdgeLeft));
    if (auto* right = worldEdgeRightPoly.lock()) right->SetPoints(outline(&RoadPoint::edgeRight, &RoadPoint::worldEdgeRight));
    if (auto* r = roadPoly.lock()) r->SetPoints(outline(&RoadPoint::roadLeft, &RoadPoint::roadRight));
}

} // namespace Korvella::Core
