/*
 * Turns an ad's settings into a mesh on its object and keeps the object listed in the group for
 * its texture id. A changed setting only raises a dirty flag; the next Update takes one snapshot
 * of the format data, rebuilds the mesh from it and then corrects the group membership. Group
 * membership is read from the scene on each call, not from a registry. Default format data and
 * group materials are statics shared by the tools and kept until reset. Snapping is a separate
 * call that needs a mesh to be present already.
 */
#include "ZephylSDK/ingameads/tools/ZephylInGameAdTool.h"

#include "ZephylSDK/core/cache/TextureUtils.h"
#include "ZephylSDK/core/util/SceneObjectUtils.h"
#include "ZephylSDK/ingameads/surfaces/MeshUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <limits>

namespace QuillfenZephylSDK {

namespace {

// One entry per built-in format, indexed by the enum value, so the order here must match
// Landscape, Portrait, Square.
std::array<ZephylInGameAdTool::FormatData, 3>& DefaultFormatData() {
    static std::array<ZephylInGameAdTool::FormatData, 3> data{
        ZephylInGameAdTool::FormatData{nullptr, false, "ZephylInGameAdTool_Landscape", {}},
        ZephylInGameAdTool::FormatData{nullptr, false, "ZephylInGameAdTool_Portrait", {}},
        ZephylInGameAdTool::FormatData{nullptr, false, "ZephylInGameAdTool_Square", {}}};
    return data;
}

std::array<std::shared_ptr<engine::Material>, 3>& DefaultAdGroupMaterials() {
    static std::array<std::shared_ptr<engine::Material>, 3> materials;
    return materials;
}

std::shared_ptr<engine::Material> Load(const std::string& path) {
    return ZephylInGameAdTool::LoadMaterial ? ZephylInGameAdTool::LoadMaterial(path) : nullptr;
}

// The distance along the ray to the nearest triangle of a mesh holder other than `self`.
struct Hit {
    float distance = std::numeric_limits<float>::max();
    glm::vec3 point{0}, normal{0};
    bool found = false;
};
// Keeps the nearest accepted hit over all meshes, so `hit` must come in fresh. Distances are in
// lengths of `dir`; the caller passes a unit vector, which makes them world units. Triangles are
// hit from either side.
void CastRay(glm::vec3 origin, glm::vec3 dir, float maxDistance, const engine::GameObject& self, Hit& hit) {
    for (auto* filter : engine::Runtime::current().FindObjectsOfType<engine::MeshFilter>()) {
        if (&filter->gameObject() == &self || !filter->mesh) continue;
        const auto& mesh = *filter->mesh;
        // Vertices are brought into world space because the ray is given there.
        const glm::mat4 m = filter->transform().localToWorldMatrix();
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            int i0 = mesh.triangles[t], i1 = mesh.triangles[t + 1], i2 = mesh.triangles[t + 2];
            if (std::min({i0, i1, i2}) < 0 || size_t(std::max({i0, i1, i2})) >= mesh.vertices.size()) continue;
            glm::vec3 a = glm::vec3(m * glm::vec4(mesh.vertices[size_t(i0)], 1)), b = glm::vec3(m * glm::vec4(mesh.vertices[size_t(i1)], 1)),
                      c = glm::vec3(m * glm::vec4(mesh.vertices[size_t(i2)], 1));
            glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(dir, e2);
            float det = glm::dot(e1, p);
            // A ray parallel to the triangle, or a triangle without area, gives a determinant near
            // zero and would spoil the divisions below.
            if (std::fabs(det) < 1e-9f) continue;
            glm::vec3 s = origin - a;
            // u and v are the hit's weights along e1 and e2, and the point is inside when both are
            // at least 0 and their sum is at most 1. For a = (0,0,0), b = (1,0,0), c = (0,1,0) and
            // a ray from (0.25,0.25,-2) along +z, det is -1, u and v are 0.25 and d is 2.
            float u = glm::dot(s, p) / det;
            if (u < 0 || u > 1) continue;
            glm::vec3 q = glm::cross(s, e1);
            float v = glm::dot(dir, q) / det;
            if (v < 0 || u + v > 1) continue;
            float d = glm::dot(e2, q) / det;
            if (d < 0 || d > maxDistance || d >= hit.distance) continue;
            // The cross product is not normalised here; the caller divides by its length.
            hit = {d, origin + dir * d, glm::cross(e1, e2), true};
            if (glm::dot(hit.normal, dir) > 0) hit.normal = -hit.normal;   // the side facing the cast
        }
    }
}

} // namespace

engine::MeshFilter& ZephylInGameAdTool::meshFilter() { return SceneObjectUtils::EnsureComponent<engine::MeshFilter>(&gameObject(), _meshFilter); }

// Returns a copy, loading the preview material on the first request for a format. Custom has no
// entry, so passing 3 makes at() throw.
ZephylInGameAdTool::FormatData ZephylInGameAdTool::GetDefaultFormatData(int format) {
    auto& entry = DefaultFormatData().at(size_t(format));
    if (!entry.PreviewMaterialLoaded) {
        // Set before loading, so a failed load is not repeated on each call;
        // ResetDefaultFormatData clears it.
        entry.PreviewMaterialLoaded = true;
        entry.PreviewMaterial = Load(DefaultPreviewMaterialResourcePaths[size_t(format)]);
        if (entry.PreviewMaterial)
            if (auto texture = entry.PreviewMaterial->mainTexture()) entry.TextureRegion = {0, 0, texture->width(), texture->height()};
    }
    return entry;
}

void ZephylInGameAdTool::ResetDefaultFormatData() {
    // The texture id is carried over, since groups are found by it; material, flag and region
    // start afresh.
    for (auto& entry : DefaultFormatData()) entry = {nullptr, false, entry.TextureId, {}};
    for (auto& material : DefaultAdGroupMaterials()) material.reset();
}

ZephylInGameAdTool::FormatData ZephylInGameAdTool::GetFormatData() {
    return _format == ZephylInGameAdFormat::Custom ? _customFormatData : GetDefaultFormatData(int(_format));
}

float ZephylInGameAdTool::GetAspectRatio(const FormatData& data) {
    // Sides below 1 count as 1, which rules out a division by zero.
    return float(std::max(data.TextureRegion.width, 1)) / float(std::max(data.TextureRegion.height, 1));
}

// The longer side gets `size`: with size 5, aspect 2 gives 5 x 2.5 and aspect 0.5 gives 2.5 x 5.
glm::vec2 ZephylInGameAdTool::GetSize(float aspect, float size) {
    if (aspect < 1 || std::isnan(aspect)) return {aspect * size, size};
    return {size, size / aspect};
}

glm::vec4 ZephylInGameAdTool::GetUVRegion(const FormatData& data) {
    if (data.PreviewMaterial)
        if (auto texture = data.PreviewMaterial->mainTexture()) {
            auto r = data.TextureRegion;
            auto uv = TextureUtils::ConvertToUVRegion({texture->width(), texture->height()}, {r.x, r.y, r.width, r.height});
            return {uv[0], uv[1], uv[2], uv[3]};
        }
    return {0, 0, 1, 1};
}

void ZephylInGameAdTool::RebuildMesh(const FormatData& data) {
    auto& filter = meshFilter();
    auto& renderer = SceneObjectUtils::EnsureComponent<engine::MeshRenderer>(&gameObject(), _meshRenderer);
    // GetExtents gives half sizes, and a new mesh replaces the old one on each rebuild.
    _mesh = MeshUtils::CreateBentMesh(_smoothness, GetExtents(data), GetUVRegion(data), _radius, _angle, GetBendDirection());
    filter.mesh = _mesh;
    renderer.sharedMaterial = data.PreviewMaterial;
}

void ZephylInGameAdTool::Update() {
    if (!IsAllowed() || !_dirty) return;
    // Cleared before the work, so a MarkDirty during the rebuild still leads to another pass.
    _dirty = false;
    FormatData data = GetFormatData();
    RebuildMesh(data);
    RefreshAdGroup(data);
}

void ZephylInGameAdTool::OnDestroy() {
    if (!IsAllowed()) return;
    _mesh.reset();
    // The groups come as a separate list, so destroying one inside the loop does not disturb the
    // iteration.
    for (auto* group : GetCurrentAdGroupsForAd(gameObject())) RemoveAdFromAdGroupWithDestroy(gameObject(), *group);
}

// Leaves groups with another texture id first, then joins the right one only if the ad is not in
// it yet, so repeated refreshes add no second entry.
void ZephylInGameAdTool::RefreshAdGroup(const FormatData& data) {
    bool held = false;
    for (auto* group : GetCurrentAdGroupsForAd(gameObject())) {
        if (group->TextureId != data.TextureId) RemoveAdFromAdGroupWithDestroy(gameObject(), *group);
        else held = true;
    }
    if (!held) AddAdToAdGroup(gameObject(), GetOrCreateAdGroup(gameObject(), data.TextureId, _format));
}

std::vector<ZephylInGameAdGroup*> ZephylInGameAdTool::GetCurrentAdGroupsForAd(const engine::GameObject& ad) {
    std::vector<ZephylInGameAdGroup*> groups;
    for (auto* group : engine::Runtime::current().FindObjectsOfType<ZephylInGameAdGroup>()) {
        for (auto& ref : group->Ads)
            if (auto* a = ref.lock(); a && &a->gameObject() == &ad) {
                groups.push_back(group);
                // One match is enough; without the break an ad listed twice would return its group
                // twice.
                break;
            }
    }
    return groups;
}

ZephylInGameAdGroup* ZephylInGameAdTool::GetExistingAdGroupByTextureId(const std::string& textureId) {
    for (auto* group : engine::Runtime::current().FindObjectsOfType<ZephylInGameAdGroup>())
        if (group->TextureId == textureId) return group;
    return nullptr;
}

ZephylInGameAdGroup& ZephylInGameAdTool::GetOrCreateAdGroup(engine::GameObject&, const std::string& textureId, ZephylInGameAdFormat format) {
    if (auto* group = GetExistingAdGroupByTextureId(textureId)) return *group;
    auto& object = engine::GameObject::Create("AdGroup_" + textureId);
    auto& group = object.AddComponent<ZephylInGameAdGroup>();
    group.TextureId = textureId;
    // Only a newly made group gets a default material. Custom is left out because the path table
    // has just three entries.
    if (format != ZephylInGameAdFormat::Custom) group.Material = GetDefaultAdGroupMaterialForFormat(int(format));
    return group;
}

std::shared_ptr<engine::Material> ZephylInGameAdTool::GetDefaultAdGroupMaterialForFormat(int format) {
    auto& slot = DefaultAdGroupMaterials().at(size_t(format));
    // Unlike the preview materials, a failed load leaves the slot null and is tried again on the
    // next call.
    if (!slot) slot = Load(DefaultAdGroupMaterialResourcePaths[size_t(format)]);
    return slot;
}

void ZephylInGameAdTool::AddAdToAdGroup(engine::GameObject& ad, ZephylInGameAdGroup& group) {
    // Appends without looking for an existing entry; RefreshAdGroup makes that check beforehand.
    group.Ads.emplace_back(&SceneObjectUtils::EnsureComponent<ZephylInGameAd>(ad));
}

void ZephylInGameAdTool::RemoveAdFromAdGroup(const engine::GameObject& ad, ZephylInGameAdGroup& group) {
    // Removes every entry of this ad; refs that no longer lock are kept.
    std::erase_if(group.Ads, [&](const engine::Ref<ZephylInGameAd>& ref) {
        auto* a = ref.lock();
        return a && &a->gameObject() == &ad;
    });
}

// The group's object is destroyed once its list is empty, so callers must not use `group` after
// this call.
void ZephylInGameAdTool::RemoveAdFromAdGroupWithDestroy(const engine::GameObject& ad, ZephylInGameAdGroup& group) {
    RemoveAdFromAdGroup(ad, group);
    if (group.Ads.empty()) engine::GameObject::DestroyImmediate(&group.gameObject());
}

// Casts forward from the position and then from the eight bounds corners. The first origin with an
// acceptable hit wins, even if a later one would find a nearer surface.
TrySnapToSurfaceResult ZephylInGameAdTool::TrySnapToSurface() {
    auto* filter = _meshFilter.lock();
    if (!filter) filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh) return TrySnapToSurfaceResult::MissingMesh;
    const glm::vec3 d = glm::normalize(transform().forward());
    const glm::vec2 e = GetExtents(GetFormatData());
    // The start is moved back by r, and the distance limit counts from there: with size 5 the
    // longer half side is 2.5, r is 12.5, and a limit of 50 reaches 37.5 past the origin.
    const float r = _size * std::max(e.x, e.y);
    std::array<glm::vec3, 9> origins;
    origins[0] = transform().position();
    const auto corners = MeshUtils::GetCorners(filter->mesh->bounds());
    for (size_t i = 0; i < 8; ++i) origins[i + 1] = transform().TransformPoint(corners[i]);
    for (const auto& o : origins) {
        Hit hit;
        CastRay(o - d * r, d, _maxSnapToSurfaceDistance, gameObject(), hit);   // the cast starts r behind its origin
        if (!hit.found) continue;
        glm::vec3 v = hit.point - o;
        float lengths = glm::length(d) * glm::length(v);
        // A surface met before the origin gives 180 degrees and is refused; one ahead gives about
        // 0. The clamp keeps rounding from pushing acos out of its domain, and a hit right at the
        // origin counts as 0.
        float angle = lengths < 1e-15f ? 0 : glm::degrees(std::acos(std::clamp(glm::dot(d, v) / lengths, -1.0f, 1.0f)));
        if (angle > 45) continue;
        float n = glm::length(hit.normal);
        // The offset lifts the ad off the surface along the unit normal; a normal too short to
        // normalise gives no offset.
        transform().SetPosition(hit.point + (n <= 1e-5f ? glm::vec3(0) : hit.normal / n) * _snapToSurfaceOffset);
        return TrySnapToSurfaceResult::Success;
    }
    return TrySnapToSurfaceResult::SurfaceNotFound;
}

} // namespace QuillfenZephylSDK
