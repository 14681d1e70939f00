/*
 * Builds a chunk's scene objects and fills and empties it as it is switched on and off. Render
 * comes first: it stores the data pointer the other steps read and makes the meshes, walls, decals
 * and clouds that stay with the chunk. Activate then borrows pooled objects and instantiates
 * placed ones, noting them in two lists that Deactivate uses to return or destroy them. Activate
 * clears those lists without releasing what they name, so a Deactivate must come between two
 * Activates.
 */
#include "game/track/render/TrackChunkRenderer.h"

#include "game/core/MasterManager.h"
#include "game/core/dev/GameTests.h"
#include "game/core/pools/PoolManager.h"
#include "game/core/util/Ulvo.h"
#include "game/track/objects/TrackPlaceableObject.h"
#include "game/track/render/Cloud.h"
#include "game/track/render/TrackRenderer.h"
#include "game/track/render/TrackSpriteShapeRenderer.h"
#include "game/track/zombies/ZombieManager.h"

#include "engine/core/Templates.h"
#include "engine/platform/Platform.h"

#include <cmath>
#include <memory>
#include <utility>

namespace Korvella::Core {
namespace {

// The lists move into the new mesh: the chunk's data keeps everything else.
void Fill(engine::MeshFilter* filter, MeshData& data) {
    // With no filter the lists stay where they are in the chunk's data.
    if (!filter) return;
    ReplaceMesh(filter, std::move(data.vertices), std::move(data.triangles), std::move(data.colors));
    // A moved-from vector is valid but its contents are unspecified; a fresh MeshData makes the
    // lists surely empty.
    data = {};
}

void Sort(engine::MeshRenderer* renderer, const char* layer, int order) {
    if (!renderer) return;
    renderer->sortingLayerName = layer;
    renderer->sortingOrder = order;
}

// Fences, and the bollards between them, are left out on Android and in zombie mode.
bool FencesShown() {
    return engine::Platform::device().platform != "Android" && !GameTests::Switches().zombieMode;
}

} // namespace

void TrackChunkRenderer::Build(engine::GameObject& root) {
    static const auto vertexColours = std::make_shared<engine::Material>("Unlit/VertexColor");   // every chunk's
    auto& chunk = root.AddComponent<TrackChunkRenderer>();
    // Each mesh gets its own child object and renderer, so Render can give the four different
    // sorting layers and orders.
    auto holder = [&root](const char* name, engine::Ref<engine::MeshFilter>& filter, engine::Ref<engine::MeshRenderer>& renderer) {
        auto& object = engine::GameObject::Create(name, &root.transform());
        filter = &object.AddComponent<engine::MeshFilter>();
        auto& r = object.AddComponent<engine::MeshRenderer>();
        r.sharedMaterial = vertexColours;
        renderer = &r;
    };
    holder("Road", chunk.meshFilter, chunk.meshRenderer);
    holder("World Edge", chunk.edgeMeshFilter, chunk.edgeMeshRenderer);
    holder("World Edge Raised", chunk.edgeRaisedMeshFilter, chunk.edgeRaisedRenderer);
    holder("World Edge Side", chunk.edgeSideMeshFilter, chunk.edgeSideRenderer);
    chunk.worldEdgeLeftPoly = &root.AddComponent<engine::PolygonCollider2D>();    // the walls, on the chunk itself
    chunk.worldEdgeRightPoly = &root.AddComponent<engine::PolygonCollider2D>();
    root.SetActive(false);   // built switched off: nothing wakes, no wall enters the physics world until streamed in
}

// The fallback serves a chunk that has no data yet or whose data has no theme. It is static so
// that the returned reference stays valid.
const TrackThemeData& TrackChunkRenderer::theme() const {
    static const TrackThemeData fallback;
    return trackChunkData && trackChunkData->theme ? *trackChunkData->theme : fallback;
}

// Meant to run once per chunk: a second call would instantiate the decals and clouds again beside
// the first ones.
void TrackChunkRenderer::Render(TrackChunkData& data) {
    trackChunkData = &data;
    // The mesh lists are empty until this call, so it must come before the four Fill calls.
    TrackRenderer::CalculateMeshes(data);
    Fill(meshFilter.lock(), data.meshData);
    Fill(edgeMeshFilter.lock(), data.worldEdgeData);
    Fill(edgeRaisedMeshFilter.lock(), data.worldEdgeRaisedData);
    Fill(edgeSideMeshFilter.lock(), data.worldEdgeSideData);
    Sort(meshRenderer.lock(), "Road", -1);
    // Within RoadDetails the walls, at 9, draw over these ground strips, at 8.
    Sort(edgeMeshRenderer.lock(), "RoadDetails", 8);
    Sort(edgeRaisedRenderer.lock(), "Default", 10);
    Sort(edgeSideRenderer.lock(), "RoadDetails", 9);

    if (auto* left = worldEdgeLeftPoly.lock()) left->SetPoints(data.worldEdgeLeftPolyPoints);
    if (auto* right = worldEdgeRightPoly.lock()) right->SetPoints(data.worldEdgeRightPolyPoints);

    for (const SpriteShapeData& decal : data.spriteShapes) {
        auto& object = engine::GameObject::Instantiate(engine::Templates::Get(decal.spriteShape), &transform(), decal.spriteShape);
        if (auto* shape = object.GetComponent<TrackSpriteShapeRenderer>()) shape->Init(decal);
    }

    if (!data.clouds.empty()) {
        const std::string& cloudTemplate = MasterManager::GameData().cloud;
        for (const CloudPlacement& drawn : data.clouds) {
            auto& object = engine::GameObject::Instantiate(engine::Templates::Get(cloudTemplate), &transform(), cloudTemplate);
            // The cast turns a negative index into a huge one, so the single comparison rejects
            // both -1 and an index past the end.
            if (auto* cloud = object.GetComponent<Cloud>(); cloud && size_t(drawn.roadPoint) < data.roadPoints.size())
                cloud->Init(data.roadPoints[size_t(drawn.roadPoint)], drawn);
        }
    }
}

// Borrows one object from a pool, places it, tints it and notes it for Deactivate. Returns false
// when there is no pool manager or the pool gives nothing, and obj is to be used only after true.
// The chunk id has to be written on each loan, because Deactivate compares it to tell whether the
// object is still this chunk's.
bool TrackChunkRenderer::Take(PoolId id, glm::vec3 position, PooledObject*& obj) {
    obj = nullptr;
    auto* pools = PoolManager::instance.lock();
    if (!pools || !pools->GetFromPool(id, obj)) return false;
    obj->transform().SetPosition(position);
    obj->chunkID = trackChunkData ? trackChunkData->chunkId : 0;
    obj->Lent();
    obj->SetColor(theme());
    objects.emplace_back(obj);
    return true;
}

void TrackChunkRenderer::Activate() {
    objects.clear();
    spawnedObjects.clear();
    if (!trackChunkData) return;
    if (FencesShown()) {
        MakeFences(trackChunkData->leftBollards);
        MakeFences(trackChunkData->rightBollards);
    }
    for (const auto& placed : trackChunkData->placeableObjects) {
        if (!placed) continue;
        auto& object = engine::GameObject::Instantiate(engine::Templates::Get(placed->obj), &transform(), placed->obj);
        if (auto* placeable = object.GetComponent<TrackPlaceableObject>()) {
            // Without a warning the template's own doesWarning and trackPlacement stay in force.
            if (placed->doesWarning) {
                placeable->doesWarning = placed->doesWarning;
                placeable->trackPlacement = placed->placement;
            }
            placeable->SetTheme(theme());
            object.transform().SetPosition({placed->pos.x, placed->pos.y, 0});
            // Objects that don't turn with the track keep the rotation of their template.
            if (placeable->rotateOnTrack) object.transform().localRotation = engine::Transform::AngleToRotation(placed->rotation);
        } else {
            object.transform().SetPosition({placed->pos.x, placed->pos.y, 0});
        }
        spawnedObjects.emplace_back(&object);
    }
    const GameTests& switches = GameTests::Switches();
    for (const PlacedPooledObjectData& pooled : trackChunkData->placedPooledObjectData) {
        // The coin's entry is skipped in zombie mode even when no zombie takes its place; other
        // pooled objects are still handed out.
        if (switches.zombieMode && pooled.poolId == PoolId::Coin) {   // no coins among the zombies
            if (auto* zombies = ZombieManager::instance.lock(); zombies && switches.coinsAreZombies)
                zombies->PlaceZombie(pooled.position);
            continue;
        }
        PooledObject* obj = nullptr;
        Take(pooled.poolId, {pooled.position.x, pooled.position.y, 0}, obj);   // an exhausted pool skips the entry
    }
}

void TrackChunkRenderer::MakeFences(const std::vector<glm::vec2>& points) {
    // Five points give four bollards and four fences, and fewer than two give none. Testing j + 1
    // rather than size() - 1 matters for an empty list, where the unsigned subtraction would wrap
    // round.
    for (size_t j = 0; j + 1 < points.size(); ++j) {
        glm::vec2 p1 = points[j], p2 = points[j + 1];
        PooledObject* bollard = nullptr;
        Take(PoolId::Bollard, {p1.x, p1.y, 0}, bollard);
        PooledObject* fence = nullptr;
        glm::vec2 mid = (p1 + p2) * 0.5f;
        // The fence sits midway and is stretched along its y to span the gap: points (0, 0) and
        // (3, 4) give a middle of (1.5, 2) and a y scale of 5. Bollard and fence are borrowed
        // separately, so one can appear without the other when a pool runs out.
        if (Take(PoolId::Fence, {mid.x, mid.y, 0}, fence)) {
            float dx = p1.x - p2.x, dy = p1.y - p2.y;
            fence->transform().localScale = {1, std::sqrt(dx * dx + dy * dy), 0};
            fence->transform().localRotation = glm::angleAxis(glm::radians(Ulvo::AngleOf(p1, p2) + 90), glm::vec3(0, 0, 1));
        }
    }
}

void TrackChunkRenderer::Deactivate() {
    // A pickup that went back to its pool by itself may be lent to another chunk by now, and
    // a collected coin no longer names a chunk: hand back only what is still this chunk's.
    const int32_t id = trackChunkData ? trackChunkData->chunkId : 0;
    // In chunk 7, an object in use and marked 7 or -1 goes back, while one marked 8 stays with its
    // borrower. The inUse test keeps an object that has already returned from being put back
    // twice.
    for (auto& ref : objects)
        if (auto* obj = ref.lock(); obj && obj->inUse && (obj->chunkID == id || obj->chunkID == -1)) obj->PutBackInPool();
    objects.clear();
    for (auto& ref : spawnedObjects)   // a sign or barrel that destroyed itself reads as gone
        if (auto* object = ref.lock(); object && !object->IsDestroyed()) engine::GameObject::Destroy(object);
    // Both lists end empty, so a second Deactivate in a row finds nothing to release.
    spawnedObjects.clear();
}

} // namespace Korvella::Core
