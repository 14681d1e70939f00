#pragma once
// Meshes for ad surfaces: quads, box sides and bent (page-like) planes; copies; and the
// estimate of which sides of its bounding box a mesh shows faces on.
#include "ZephylSDK/ingameads/surfaces/CubeSideFlags.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <array>
#include <memory>
#include <vector>

namespace QuillfenZephylSDK {

class MeshUtils {
public:
    // Per side (Front, Back, Left, Right, Top, Bottom): the outward normal, the axis of the
    // normal, and the four bounds corners of the side (corner order of MathUtils::GetBoundsCorners).
    static constexpr std::array<glm::vec3, 6> CubeNormals{glm::vec3{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    static constexpr std::array<int, 6> CubeNormalCoordinateIndices{2, 2, 0, 0, 1, 1};
    static constexpr std::array<std::array<int, 4>, 6> CubeFaces{
        std::array<int, 4>{0, 1, 2, 3}, {4, 5, 6, 7}, {7, 6, 1, 0}, {3, 2, 5, 4}, {1, 6, 5, 2}, {7, 0, 3, 4}};
    // The corners of each side of the cube from -1 to 1, in the same order.
    static const std::array<std::array<glm::vec3, 4>, 6>& CubeVertices();

    static int GetOppositeCubeNormalIndex(int index) { return index % 2 == 0 ? index + 1 : index - 1; }
    // Bits 0-5 outward sides, bits 6-11 inward sides; raises for a null mesh or malformed triangles.
    static int ApproximateCubeSideFlags(const engine::Mesh* mesh, float maxAngleDifference);
    // The bounds' eight corners in MathUtils::GetBoundsCorners order.
    static std::array<glm::vec3, 8> GetCorners(const engine::Bounds& bounds);

    static std::shared_ptr<engine::Mesh> CreateQuadMesh(glm::vec2 extents, glm::vec2 uvMin, glm::vec2 uvMax);
    static std::shared_ptr<engine::Mesh> CreateCubeSidesMesh(CubeSideFlags sideFlags, glm::vec3 extents, glm::vec2 uvMin, glm::vec2 uvMax);
    // A plane facing -z whose left and right strips bend back like a page (bendDirection >= 0
    // towards +z). uvRegion is (x, y, width, height).
    static std::shared_ptr<engine::Mesh> CreateBentMesh(int smoothness, glm::vec2 extents, glm::vec4 uvRegion, float radius, float angle,
                                                        float bendDirection);
    static std::shared_ptr<engine::Mesh> CloneMesh(const engine::Mesh* mesh);
    // Channel c gets uvs[c]; an empty list clears the channel.
    static void SetMeshUVs(engine::Mesh* mesh, const std::vector<std::vector<glm::vec4>>* uvs);
};

} // namespace QuillfenZephylSDK
