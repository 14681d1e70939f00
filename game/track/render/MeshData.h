#pragma once
#include "engine/core/Math.h"

#include <vector>

namespace engine {
class MeshFilter;
}

namespace Korvella::Core {

// The lists of one mesh while it is being built: vertices, three indices a triangle, a
// colour a vertex.
struct MeshData {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    std::vector<engine::Color> colors;
};

// Clears the filter's mesh and gives it a new one made of these lists, normals recalculated.
void ReplaceMesh(engine::MeshFilter* filter, std::vector<glm::vec3> vertices, std::vector<int> triangles,
                 std::vector<engine::Color> colors);

} // namespace Korvella::Core
