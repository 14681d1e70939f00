/*
 * Builds the meshes that ad surfaces are drawn on, and estimates which sides of its bounding box a
 * given mesh covers. Extents are half sizes throughout. Quads list their corners as lower left,
 * upper left, upper right, lower right with triangles 0 1 2 and 0 2 3, so the cross product of a
 * triangle's edges points the same way as the stored normal. Methods that take a mesh pointer
 * throw when it is null.
 */
#include "ZephylSDK/ingameads/surfaces/MeshUtils.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace QuillfenZephylSDK {

namespace {

// The relative term is below |v| for any nonzero v, so in effect only zero and values under about
// 9.4e-38 pass.
bool ApproximatelyZero(float v) { return std::fabs(v) < std::max(1e-6f * std::fabs(v), 8 * std::numeric_limits<float>::min()); }

struct Builder {
    engine::Mesh& mesh;
    // Pushes an upright quad from the lower left corner a to the upper right corner b; x and z
    // change together, so it may slant in depth. For dx > 0 and dz = 0 the normal is (0, 0, -1),
    // as in CreateQuadMesh.
    void PushQuad(glm::vec3 a, glm::vec3 b, glm::vec2 uvA, glm::vec2 uvB) {
        const int o = int(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), {{a.x, a.y, a.z}, {a.x, b.y, a.z}, {b.x, b.y, b.z}, {b.x, a.y, b.z}});
        auto& uv = mesh.uvs[0];
        uv.insert(uv.end(), {{uvA.x, uvA.y, 0, 0}, {uvA.x, uvB.y, 0, 0}, {uvB.x, uvB.y, 0, 0}, {uvB.x, uvA.y, 0, 0}});
        float dx = b.x - a.x, dz = b.z - a.z, len = std::sqrt(dx * dx + dz * dz);
        // A quad with almost no width gets a zero normal instead of a division by zero.
        glm::vec3 n = len <= 1e-5f ? glm::vec3(0) : glm::vec3(dz / len, 0, -dx / len);
        mesh.normals.insert(mesh.normals.end(), {n, n, n, n});
        mesh.triangles.insert(mesh.triangles.end(), {o, o + 1, o + 2, o, o + 2, o + 3});
    }
    // Approximates an arc with n quads on a circle around x = offset, z = r. At 270 degrees the
    // point is (offset, 0), which is where the arc meets the flat part without a gap.
    void PushBend(int n, float r, float offset, float ey, float startDeg, float angleDeg, float u0, float u1, float v0, float v1) {
        const float phi = glm::radians(startDeg), theta = glm::radians(angleDeg);
        for (int k = 0; k < n; ++k) {
            float t0 = float(k) / float(n) * theta + phi, t1 = float(k + 1) / float(n) * theta + phi;
            glm::vec3 a{std::cos(t0) * r + offset, -ey, (std::sin(t0) + 1) * r};
            glm::vec3 b{std::cos(t1) * r + offset, ey, (std::sin(t1) + 1) * r};
            float ua = u0 + (u1 - u0) * float(k) / float(n), ub = u0 + (u1 - u0) * float(k + 1) / float(n);
            PushQuad(a, b, {ua, v0}, {ub, v1});
        }
    }
};

} // namespace

const std::array<std::array<glm::vec3, 4>, 6>& MeshUtils::CubeVertices() {
    static const auto table = [] {
        std::array<std::array<glm::vec3, 4>, 6> t{};
        engine::Bounds unit{{0, 0, 0}, {1, 1, 1}};
        // The corners are looked up once per side, so CreateCubeSidesMesh only has to scale them.
        auto corners = GetCorners(unit);
        for (int s = 0; s < 6; ++s)
            for (int c = 0; c < 4; ++c) t[size_t(s)][size_t(c)] = corners[size_t(CubeFaces[size_t(s)][size_t(c)])];
        return t;
    }();
    return table;
}

// Corners 0 to 3 lie on the low z plane and 4 to 7 on the high one. CubeFaces indexes into this
// order, so the two must change together.
std::array<glm::vec3, 8> MeshUtils::GetCorners(const engine::Bounds& bounds) {
    const glm::vec3 lo = bounds.min(), hi = bounds.max();
    return {glm::vec3{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z},
            {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}};
}

int MeshUtils::ApproximateCubeSideFlags(const engine::Mesh* mesh, float maxAngleDifference) {
    if (!mesh) throw ZephylArgumentNullError("mesh");
    if (mesh->triangles.size() % 3 != 0) throw ZephylArgumentError("mesh", "mesh's triangles are malformed.");
    const engine::Bounds bounds = mesh->bounds();
    const glm::vec3 e = bounds.extents;
    const auto corners = GetCorners(bounds);
    if (mesh->triangles.empty()) return 0;
    const int vertexCount = int(mesh->vertices.size());
    int flags = 0;
    for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
        int i0 = mesh->triangles[t], i1 = mesh->triangles[t + 1], i2 = mesh->triangles[t + 2];
        // A bad triangle is logged and skipped; the others still count.
        if (std::max({i0, i1, i2}) >= vertexCount || std::min({i0, i1, i2}) < 0) {
            engine::Log::Warning("Triangle (" + std::to_string(i0) + "," + std::to_string(i1) + "," + std::to_string(i2) +
                                 ") is out of vertex range (" + std::to_string(vertexCount) + " vertices).");
            continue;
        }
        glm::vec3 p0 = mesh->vertices[size_t(i0)], p1 = mesh->vertices[size_t(i1)], p2 = mesh->vertices[size_t(i2)];
        glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
        float len = glm::length(n);
        // A degenerate triangle gets a zero normal, which measures 90 degrees to each side and so
        // matches none unless the limit is that wide.
        n = len <= 1e-5f ? glm::vec3(0) : n / len;
        glm::vec3 c = (p0 + p1 + p2) / 3.0f;
        for (int i = 0; i < 6; ++i) {
            float d = std::clamp(glm::dot(n, CubeNormals[size_t(i)]), -1.0f, 1.0f);
            // Compared in float degrees with a hair of slack, so a face exactly at the limit counts.
            float angle = std::acos(d) * 57.29578f;
            if (angle > maxAngleDifference + 1e-4f) continue;
            int a = CubeNormalCoordinateIndices[size_t(i)];
            int o = GetOppositeCubeNormalIndex(i);
            float plane = corners[size_t(CubeFaces[size_t(i)][0])][a];
            float opposite = corners[size_t(CubeFaces[size_t(o)][0])][a];
            // Passes when the triangle's centre lies in the half of the box nearer to side i. With
            // planes at -1 and 1, a centre at -0.2 is 0.8 from the first and 1.2 from the second,
            // so only the first counts.
            if (std::fabs(c[a] - plane) <= e[a]) flags |= 1 << i;
            // The normal points like side i but the triangle lies by the opposite side o, so it
            // faces into the box from there. A flat quad at z 0 has no depth, both tests pass, and
            // it sets bit i as well as bit 6 + o.
            if (std::fabs(c[a] - opposite) <= e[a]) flags |= 1 << (6 + o);
        }
    }
    return flags;
}

std::shared_ptr<engine::Mesh> MeshUtils::CreateQuadMesh(glm::vec2 extents, glm::vec2 uvMin, glm::vec2 uvMax) {
    auto mesh = std::make_shared<engine::Mesh>();
    float ex = extents.x, ey = extents.y;
    mesh->vertices = {{-ex, -ey, 0}, {-ex, ey, 0}, {ex, ey, 0}, {ex, -ey, 0}};
    mesh->normals.assign(4, {0, 0, -1});
    mesh->uvs[0] = {{uvMin.x, uvMin.y, 0, 0}, {uvMin.x, uvMax.y, 0, 0}, {uvMax.x, uvMax.y, 0, 0}, {uvMax.x, uvMin.y, 0, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// Sides share no vertices, so each keeps its own flat normal and the full uv range. With no side
// flag set the mesh comes out empty.
std::shared_ptr<engine::Mesh> MeshUtils::CreateCubeSidesMesh(CubeSideFlags sideFlags, glm::vec3 extents, glm::vec2 uvMin, glm::vec2 uvMax) {
    auto mesh = std::make_shared<engine::Mesh>();
    const auto& cube = CubeVertices();
    for (int s = 0; s < 6; ++s) {
        if ((uint32_t(sideFlags) & (1u << s)) == 0) continue;
        const int o = int(mesh->vertices.size());
        for (auto& v : cube[size_t(s)]) mesh->vertices.push_back(v * extents);
        mesh->normals.insert(mesh->normals.end(), 4, CubeNormals[size_t(s)]);
        mesh->uvs[0].insert(mesh->uvs[0].end(),
                            {{uvMin.x, uvMin.y, 0, 0}, {uvMin.x, uvMax.y, 0, 0}, {uvMax.x, uvMax.y, 0, 0}, {uvMax.x, uvMin.y, 0, 0}});
        mesh->triangles.insert(mesh->triangles.end(), {o, o + 1, o + 2, o, o + 2, o + 3});
    }
    return mesh;
}

// Makes a board whose left and right ends curve by the given angle, away from the -z side that the
// front faces, or towards it when bendDirection is negative.
std::shared_ptr<engine::Mesh> MeshUtils::CreateBentMesh(int smoothness, glm::vec2 extents, glm::vec4 uvRegion, float radius, float angle,
                                                        float bendDirection) {
    const float ex = extents.x, ey = extents.y;
    // The radius is a share of the full width; at the limit of 0.5, a 90 degree bend uses up the
    // whole half and leaves no flat part.
    const float L = 2 * ex * std::clamp(radius, 0.0f, 0.5f);
    const float s = bendDirection >= 0 ? 1.0f : -1.0f;
    // Chosen so that a quarter circle has arc length L.
    const float r = s * L / (float(M_PI) / 2);
    angle = std::clamp(angle, 0.0f, 90.0f);
    // For ex 2.5, radius 0.15 and angle 35, L is 0.75 and flat about 2.21. The remaining 0.29 is
    // just the length of one arc, so the width along the surface stays 5.
    const float flat = ex - (angle / 90.0f) * L;
    if (smoothness < 2) smoothness = 1;
    const float x = uvRegion.x, y = uvRegion.y, w = uvRegion.z, h = uvRegion.w;
    // The flat part gets the share flat / ex of the uv width and the arcs the rest, which keeps
    // the picture unstretched across the bend.
    const float uvHalf = ex != 0 ? w * (flat / ex) / 2 : 0;
    const float cx = x + w / 2, cy = y + h / 2;
    auto mesh = std::make_shared<engine::Mesh>();
    Builder b{*mesh};
    if (!ApproximatelyZero(flat)) b.PushQuad({-flat, -ey, 0}, {flat, ey, 0}, {cx - uvHalf, cy - h / 2}, {cx + uvHalf, cy + h / 2});
    if (!ApproximatelyZero(r) && !ApproximatelyZero(angle)) {
        // The left arc runs from its outer edge in to 270 degrees and the right one from 270 out,
        // so both go left to right and keep the winding and the u direction of the flat quad.
        b.PushBend(smoothness, r, -flat, ey, 270 - s * angle, s * angle, x, cx - uvHalf, cy - h / 2, cy + h / 2);
        b.PushBend(smoothness, r, flat, ey, 270, s * angle, cx + uvHalf, x + w, cy - h / 2, cy + h / 2);
    }
    return mesh;
}

std::shared_ptr<engine::Mesh> MeshUtils::CloneMesh(const engine::Mesh* mesh) {
    if (!mesh) throw ZephylArgumentNullError("mesh");
    return std::make_shared<engine::Mesh>(*mesh);
}

void MeshUtils::SetMeshUVs(engine::Mesh* mesh, const std::vector<std::vector<glm::vec4>>* uvs) {
    if (!mesh) throw ZephylArgumentNullError("mesh");
    if (!uvs) throw ZephylArgumentNullError("uvs");
    // Channels past the mesh's limit are ignored, and those the list does not reach keep their old
    // content.
    for (size_t c = 0; c < uvs->size() && c < size_t(engine::Mesh::kUvChannels); ++c) mesh->uvs[c] = (*uvs)[c];
}

} // namespace QuillfenZephylSDK
