#pragma once
// One chunk of the track: its four meshes, two wall colliders, skid marks and clouds, made once
// when the chunk is first switched on, and the objects that exist only while the chunk is
// switched on (fences and bollards, placed objects and pooled objects), made by Activate and
// given back by Deactivate.
#include "game/core/pools/PooledObject.h"
#include "game/track/render/TrackChunkData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace Korvella::Core {

class TrackChunkRenderer : public engine::Behaviour {
public:
    engine::Ref<engine::MeshFilter> meshFilter, edgeMeshFilter, edgeRaisedMeshFilter, edgeSideMeshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer, edgeMeshRenderer, edgeRaisedRenderer, edgeSideRenderer;
    engine::Ref<engine::PolygonCollider2D> worldEdgeLeftPoly, worldEdgeRightPoly;
    const TrackChunkData* trackChunkData = nullptr;   // owned by the TrackRenderer above
    std::vector<engine::Ref<PooledObject>> objects;          // taken from the pools
    std::vector<engine::Ref<engine::GameObject>> spawnedObjects;   // instantiated placed objects

    // Meshes, colliders, skid-mark decals and clouds (as drawn with the track). The meshes are
    // worked out now and their lists move out of `data` into the mesh filters.
    void Render(TrackChunkData& data);
    void Activate();
    void Deactivate();
    // A bollard at each point but the last and a fence between each pair.
    void MakeFences(const std::vector<glm::vec2>& points);

    // The chunk template: the four mesh holders, the walls and this component on the root.
    static void Build(engine::GameObject& root);

private:
    const TrackThemeData& theme() const;
    bool Take(PoolId id, glm::vec3 position, PooledObject*& obj);
};

} // namespace Korvella::Core
