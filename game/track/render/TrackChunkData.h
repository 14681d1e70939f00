#pragma once
// The built content of one track chunk: a run of consecutive road points turned into meshes,
// wall outlines, decals and the objects that appear while the chunk is switched on.
#include "game/track/CurveRoadPoint.h"
#include "game/track/PlacedObject.h"
#include "game/track/PlacedPooledObjectData.h"
#include "game/track/TrackThemeData.h"
#include "game/track/render/CloudPlacement.h"
#include "game/track/render/MeshData.h"
#include "game/track/render/SpriteShapeData.h"

#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace Korvella::Core {

struct TrackChunkData {
    int chunkId = 0;
    // The four meshes stay empty until TrackRenderer::CalculateMeshes, run when the chunk is
    // first switched on: a track is hundreds of chunks, and a race sees them a few at a time.
    MeshData meshData;              // the road
    MeshData worldEdgeData;         // world-edge strips at ground level
    MeshData worldEdgeRaisedData;   // raised world-edge strips and rims
    MeshData worldEdgeSideData;     // walls between raised and ground level
    std::vector<glm::vec2> leftBollards, rightBollards;
    std::shared_ptr<const TrackThemeData> theme;   // colours of the chunk's objects
    std::vector<glm::vec2> worldEdgeLeftPolyPoints, worldEdgeRightPolyPoints;
    std::vector<std::shared_ptr<PlacedObject>> placeableObjects;
    std::vector<SpriteShapeData> spriteShapes;
    std::vector<CurveRoadPoint> roadPoints;   // the run's points, without their objects (those are above)
    CurveRoadPoint seam;            // where the last segment ends: the next chunk's first point, without its objects
    std::vector<CloudPlacement> clouds;   // drawn with the track, made with the chunk
    std::vector<PlacedPooledObjectData> placedPooledObjectData;
    float myY = 0;                  // middle of the chunk's y range
};

} // namespace Korvella::Core
