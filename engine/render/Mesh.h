#pragma once
// Triangles with per-vertex colours, for the vertex-coloured track and fog. Up to eight UV
// channels are kept as data for whoever reads them; drawing uses channel 0.
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

#include <array>
#include <vector>

namespace engine {

class Mesh {
public:
    static constexpr int kUvChannels = 8;

    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;      // three vertex indices a triangle
    std::vector<Color> colors;       // one a vertex, or empty for white
    std::vector<glm::vec3> normals;
    std::array<std::vector<glm::vec4>, kUvChannels> uvs;

    void Clear();
    void SetUVs(int channel, std::vector<glm::vec2> uv);
    void SetUVs(int channel, std::vector<glm::vec4> uv);
    std::vector<glm::vec4> GetUVs(int channel) const;
    // Normals of a flat mesh face the viewer (-z); computed per face and averaged.
    void RecalculateNormals();
    // The box around the vertices, as they are now.
    Bounds bounds() const;
};

} // namespace engine
