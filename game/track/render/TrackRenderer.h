#pragma once
// Turns the generated road points into chunks once, in the race scene's first frame, and then
// switches the chunks on and off as the camera moves along the track.
//
//   renderer.Calculate(creator.roadPoints);   // works out every chunk's data and draws
//   ...                                        // each frame after the scene is initialised,
//                                              // chunks near the camera's y are switched on;
//                                              // a chunk's object and meshes are made the
//                                              // first time it is
//
// Each chunk covers `sectionsPerChunk` segments between consecutive road points, and
// consecutive chunks share the point at their seam.
#include "game/track/CurveRoadPoint.h"
#include "game/track/render/RenderChunk.h"
#include "game/track/render/TrackChunkData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorkerPool.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
}

namespace Korvella::Core {

class Fog;

class TrackRenderer : public engine::Behaviour {
public:
    static inline engine::Ref<TrackRenderer> instance;   // set when created

    engine::Template trackChunkRenderer;   // the chunk template: a TrackChunkRenderer on its root
    engine::Ref<engine::Transform> cameraTransform;   // followed when set, else the camera's own
    engine::Ref<engine::Camera> camera;               // the scene's main camera when not set
    float renderDistanceInFront = 10;
    float renderDistanceBehind = 10;
    engine::Ref<Fog> fog;
    std::vector<TrackChunkData> chunkDataList;
    int sectionsPerChunk = 10;
    bool renderAll = false;   // keep every chunk switched on
    std::vector<RenderChunk> renderedChunks;

    // Builds the data of every chunk and draws each chunk's clouds, colours the camera's
    // background and draws the fog. Every random draw of the track view happens here, on the
    // calling thread; the chunks' copies of their points are spread over `pool`.
    void Calculate(const std::vector<CurveRoadPoint>& roadPoints, engine::WorkerPool& pool = engine::WorkerPool::Shared());
    // The chunk of points from .. to - 1 (segments from + 1 .. to - 1), appended to chunkDataList;
    // its meshes are left to CalculateMeshes.
    void CalculateChunk(int chunkId, const std::vector<CurveRoadPoint>& roadPoints, int from, int to);
    // Seventeen quads a segment into the chunk's four meshes, from its road points and seam.
    static void CalculateMeshes(TrackChunkData& chunk);
    // Two triangles (tl, tr, br) and (br, bl, tl) in one colour; quads share no vertices.
    static void AddQuad(MeshData& mesh, glm::vec3 tl, glm::vec3 tr, glm::vec3 br, glm::vec3 bl, engine::Color colour);
    // Switches each chunk on or off for the camera's y (done each frame once the scene is set up).
    void Stream(float camY);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    // A skid mark as drawn: across the track band at t, through points at - k, at and at + k.
    struct SkidMark {
        int at, k;
        float t;
        const std::string* spriteShape;   // the decal template's name
    };
    // The draws of the skid marks of the chunk of points from .. to - 1, appended to `marks`.
    static void DrawSkidMarks(const std::vector<CurveRoadPoint>& roadPoints, int from, int to, std::vector<SkidMark>& marks);
    // Everything of that chunk but its clouds, with the marks drawn for it; draws nothing.
    static void FillChunk(TrackChunkData& chunk, int chunkId, const std::vector<CurveRoadPoint>& roadPoints, int from, int to,
                          const SkidMark* marks, const SkidMark* marksEnd);
    // The chunk's object, made switched off from the template the first time it is needed.
    TrackChunkRenderer* Made(RenderChunk& chunk, TrackChunkData& data);
};

} // namespace Korvella::Core
