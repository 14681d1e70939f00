/*
 * Swaps a filter's mesh for a new one; the lists come by value, so a caller can move its own in or
 * pass them plainly and keep them.
 */
#include "game/track/render/MeshData.h"

#include "engine/render/MeshFilter.h"

#include <memory>

namespace Korvella::Core {

void ReplaceMesh(engine::MeshFilter* filter, std::vector<glm::vec3> vertices, std::vector<int> triangles,
                 std::vector<engine::Color> colors) {
    if (!filter) return;
    filter->mesh.reset();
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = std::move(vertices);
    mesh->triangles = std::move(triangles);
    mesh->colors = std::move(colors);
    // Normals are worked out from the vertices and triangles, so both must be set by now.
    mesh->RecalculateNormals();
    filter->mesh = std::move(mesh);
}

} // namespace Korvella::Core
