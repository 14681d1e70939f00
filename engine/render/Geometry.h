#pragma once
// What a renderer hands to its shader: triangles in world space (or, for the UI, in screen
// pixels), with colours and texture coordinates.
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Texture;

struct GeometryVertex {
    glm::vec3 position{0, 0, 0};
    Color color = Color::White();
    glm::vec2 uv{0, 0};
};

struct Geometry {
    std::vector<GeometryVertex> vertices;
    std::vector<int> indices;
    const Texture* texture = nullptr;   // null: the material's "_MainTex", else white
    // Set by line and trail renderers: vertices come in pairs (two sides of each point) and
    // uv.x is the distance along the line as a fraction of its length.
    bool stripPairs = false;

    void Clear() { vertices.clear(); indices.clear(); texture = nullptr; stripPairs = false; }
    // Two triangles (a, b, c) and (c, d, a) over four corners given in order around the quad.
    void AddQuad(const GeometryVertex& a, const GeometryVertex& b, const GeometryVertex& c, const GeometryVertex& d) {
        int base = int(vertices.size());
        vertices.push_back(a); vertices.push_back(b); vertices.push_back(c); vertices.push_back(d);
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
};

} // namespace engine
