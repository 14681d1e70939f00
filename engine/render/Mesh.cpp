/*
 * Stores mesh data and derives bounds and normals from it on request. Nothing is refreshed
 * automatically, so RecalculateNormals() must be called again after vertices or triangles change.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace engine {

void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    colors.clear();
    normals.clear();
    for (auto& uv : uvs) uv.clear();
}

void Mesh::SetUVs(int channel, std::vector<glm::vec2> uv) {
    std::vector<glm::vec4> wide;
    wide.reserve(uv.size());
    // Every channel is stored four wide; z and w are zero here.
    for (auto& v : uv) wide.emplace_back(v, 0, 0);
    SetUVs(channel, std::move(wide));
}

void Mesh::SetUVs(int channel, std::vector<glm::vec4> uv) {
    if (channel < 0 || channel >= kUvChannels) {
        Log::Error("Mesh.SetUVs: channel " + std::to_string(channel) + " is outside 0..7");
        return;
    }
    uvs[size_t(channel)] = std::move(uv);
}

std::vector<glm::vec4> Mesh::GetUVs(int channel) const {
    if (channel < 0 || channel >= kUvChannels) return {};
    return uvs[size_t(channel)];
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    glm::vec3 lo = vertices[0], hi = vertices[0];
    for (auto& v : vertices) { lo = glm::min(lo, v); hi = glm::max(hi, v); }
    return Bounds::MinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0));
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Triangles with an index outside the vertex list are skipped, not read.
        if (a < 0 || b < 0 || c < 0 || size_t(std::max({a, b, c})) >= vertices.size()) continue;
        // Left unnormalised, its length is twice the triangle's area, so larger triangles weigh
        // more: legs of 2 and 3 at a right angle add length 6.
        glm::vec3 n = glm::cross(vertices[size_t(b)] - vertices[size_t(a)], vertices[size_t(c)] - vertices[size_t(a)]);
        normals[size_t(a)] += n;
        normals[size_t(b)] += n;
        normals[size_t(c)] += n;
    }
    for (auto& n : normals) {
        float length = glm::length(n);
        // Vertices with no usable triangle have a zero sum and get -z instead of a division by
        // zero.
        n = length > 0 ? n / length : glm::vec3(0, 0, -1);
    }
}

} // namespace engine
