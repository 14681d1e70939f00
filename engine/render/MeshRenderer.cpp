/*
 * Turns the mesh of the MeshFilter beside it into world-space triangles with colours, and gives
 * the world-space box around them; without a filter or a mesh the box is a point at the object and
 * nothing is built.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    auto* f = GetComponent<MeshFilter>();
    if (!f || !f->mesh) return {transform().position(), {0, 0, 0}};
    return f->mesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::Build(Geometry& out) const {
    auto* f = GetComponent<MeshFilter>();
    if (!f || !f->mesh) return;
    const Mesh& mesh = *f->mesh;
    glm::mat4 m = transform().localToWorldMatrix();
    const auto& uv = mesh.uvs[0];
    // Mesh indices count from the mesh's own first vertex, so they are shifted past what `out`
    // already holds: with 4 vertices there, 0, 1, 2 becomes 4, 5, 6.
    int base = int(out.vertices.size());
    out.vertices.reserve(out.vertices.size() + mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        GeometryVertex v;
        v.position = glm::vec3(m * glm::vec4(mesh.vertices[i], 1));
        v.color = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        if (i < uv.size()) v.uv = glm::vec2(uv[i]);
        out.vertices.push_back(v);
    }
    int n = int(mesh.vertices.size());
    out.indices.reserve(out.indices.size() + mesh.triangles.size());
    // An incomplete last triangle is dropped: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;   // a bad index draws nothing
        out.indices.insert(out.indices.end(), {base + a, base + b, base + c});
    }
}

} // namespace engine
