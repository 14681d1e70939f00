/*
 * Splits a mesh with several material slots into new child objects. The flag bits sort the slots
 * into selected and remaining ones: the remaining slots become one combined object, while each
 * selected slot becomes its own object or, on request, one object per connected triangle group.
 * Each piece gets a mesh with only the vertices it uses, renumbered from 0, and its slots are
 * stored with it again. The source mesh is only read, its renderer is switched off at the end, and
 * results are appended to the caller's list.
 */
#include "ZephylSDK/ingameads/tools/ZephylSubMeshExtractor.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <set>

namespace QuillfenZephylSDK {

void ZephylSubMeshExtractor::VertexData::ReadFromMesh(const engine::Mesh* mesh) {
    if (!mesh) throw ZephylArgumentNullError("mesh");
    Vertices = mesh->vertices;
    UVs = mesh->uvs;
    Normals = mesh->normals;
    Colors = mesh->colors;
}

// Each attribute is checked against its own length, so a mesh without colours, say, yields an
// output without colours. The output arrays stay aligned as long as each source array is either
// empty or as long as the vertex list.
void ZephylSubMeshExtractor::VertexData::Add(const VertexData& source, int index) {
    auto addIfExists = [index](auto& target, const auto& from) {
        if (index >= 0 && size_t(index) < from.size()) target.push_back(from[size_t(index)]);
    };
    addIfExists(Vertices, source.Vertices);
    for (size_t c = 0; c < UVs.size(); ++c) addIfExists(UVs[c], source.UVs[c]);
    addIfExists(Normals, source.Normals);
    addIfExists(Colors, source.Colors);
}

// Triangles are not part of the vertex data; MakeObject fills them in.
void ZephylSubMeshExtractor::VertexData::WriteToMesh(engine::Mesh& mesh) const {
    mesh.vertices = Vertices;
    mesh.uvs = UVs;
    mesh.normals = Normals;
    mesh.colors = Colors;
}

// Copies each vertex to `output` when its index first appears and reuses its new number
// afterwards. With an empty map, {7,9,4, 9,7,5} becomes {0,1,2, 1,0,3} and four vertices are
// copied. `indexMap` and `output` belong together: pass the same pair to share vertices between
// lists, or a fresh pair for a separate mesh.
std::vector<int> ZephylSubMeshExtractor::ExtractSubMeshTriangles(const VertexData& all, const std::vector<int>& source,
                                                                 std::map<int, int>& indexMap, VertexData& output) {
    std::vector<int> out;
    out.reserve(source.size());
    for (int index : source) {
        auto it = indexMap.find(index);
        if (it == indexMap.end()) {
            // The new number is the vertex count before Add; taken after it, each index would be
            // one too high.
            it = indexMap.emplace(index, int(output.Vertices.size())).first;
            output.Add(all, index);
        }
        out.push_back(it->second);
    }
    return out;
}

engine::GameObject& ZephylSubMeshExtractor::MakeObject(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                                      std::vector<std::shared_ptr<engine::Material>> materials,
                                                      std::vector<std::vector<int>> subMeshes) {
    auto& object = engine::GameObject::Create(name, &transform());
    // The child takes this object's position and rotation, and a local scale of 1 leaves the
    // scaling to the parent, so the copied vertices land where the originals are.
    object.transform().SetPosition(transform().position());
    object.transform().SetRotation(transform().rotation());
    object.transform().localScale = {1, 1, 1};
    mesh->triangles.clear();
    // The mesh gets the slots' lists joined in order, while the slot component below keeps them
    // apart.
    for (auto& list : subMeshes) mesh->triangles.insert(mesh->triangles.end(), list.begin(), list.end());
    object.AddComponent<engine::MeshFilter>().mesh = mesh;
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    // A renderer draws one material, so it gets the first; the full list goes to the slot
    // component.
    renderer.sharedMaterial = materials.empty() ? nullptr : materials.front();
    auto& slots = object.AddComponent<ZephylMultiMaterialMesh>();
    // The moves come last because the lists and materials are still read above.
    slots.subMeshes = std::move(subMeshes);
    slots.materials = std::move(materials);
    return object;
}

// All checks come before the first object is made, so a missing component or mesh leaves the scene
// and `results` unchanged.
void ZephylSubMeshExtractor::ExtractSubMeshes(std::vector<ExtractSubMeshResult>& results) {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) return engine::Log::Error("Missing MeshRenderer.");
    auto* slots = GetComponent<ZephylMultiMaterialMesh>();
    if (!slots || slots->materials.empty()) return engine::Log::Error("Missing Materials.");
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) return engine::Log::Error("Missing MeshFilter.");
    if (!filter->mesh) return engine::Log::Error("Missing Mesh.");
    std::vector<int> selected, remaining;
    // Bit i selects material i: flags 5 (binary 101) with three materials select 0 and 2 and leave
    // 1. Bits repeat after 32, so material 33 follows bit 1.
    for (int i = 0; i < int(slots->materials.size()); ++i)
        ((uint32_t(MaterialFlags) >> (i % 32)) & 1u ? selected : remaining).push_back(i);
    // Runs first, so the combined piece, if there is one, precedes the selected pieces in
    // `results`.
    ExtractCombinedSubMesh(*filter->mesh, *slots, remaining, results);
    if ((uint32_t(Flags) & uint32_t(ExtractSubMeshFlags::RequireConnectedTriangleGroups)) != 0) {
        ExtractSeparatedSubMeshes(*filter->mesh, *slots, selected, results);
    } else {
        for (int index : selected) ExtractCombinedSubMesh(*filter->mesh, *slots, {index}, results);
    }
    // Switched off so that the original is not drawn on top of its pieces.
    renderer->SetEnabled(false);
}

void ZephylSubMeshExtractor::ExtractCombinedSubMesh(const engine::Mesh& mesh, const ZephylMultiMaterialMesh& slots,
                                                    const std::vector<int>& indices, std::vector<ExtractSubMeshResult>& results) {
    if (indices.empty()) return;
    VertexData all, output;
    all.ReadFromMesh(&mesh);
    // One map serves all the slots, so a vertex used by two of them is stored once in the combined
    // mesh.
    std::map<int, int> indexMap;
    std::vector<std::vector<int>> kept;
    for (int index : indices) {
        if (index < 0 || index >= int(slots.subMeshes.size())) {
            engine::Log::Warning("Material index " + std::to_string(index) + " out of bounds.");
            continue;
        }
        kept.push_back(ExtractSubMeshTriangles(all, slots.subMeshes[size_t(index)], indexMap, output));
    }
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::string name = gameObject().name;
    for (int index : indices) {
        auto material = index >= 0 && index < int(slots.materials.size()) ? slots.materials[size_t(index)] : nullptr;
        materials.push_back(material);
        // An object "Crate" with materials "Wood" and "Metal" gives "Crate_Wood_Metal_SubMesh"; a
        // null material adds just the underscore.
        name += "_" + (material ? material->name : std::string());
    }
    name += "_SubMesh";
    auto result = std::make_shared<engine::Mesh>();
    output.WriteToMesh(*result);
    auto& object = MakeObject(name, result, std::move(materials), std::move(kept));
    results.push_back({result, &object});
}

void ZephylSubMeshExtractor::ExtractSeparatedSubMeshes(const engine::Mesh& mesh, const ZephylMultiMaterialMesh& slots,
                                                       const std::vector<int>& indices, std::vector<ExtractSubMeshResult>& results) {
    if (indices.empty()) return;
    VertexData all;
    all.ReadFromMesh(&mesh);
    for (int index : indices) {
        if (index < 0 || index >= int(slots.subMeshes.size()) || index >= int(slots.materials.size())) {
            engine::Log::Error("Material index " + std::to_string(index) + " out of bounds.");
            continue;
        }
        const auto& material = slots.materials[size_t(index)];
        // The material's name goes into the object name below, so a null one is reported and its
        // slot passed over.
        if (!material) {
            engine::Log::Error("Material at index " + std::to_string(index) + " is null.");
            continue;
        }
        auto groups = GetConnectedTriangleGroups(slots.subMeshes[size_t(index)]);
        for (size_t k = 0; k < groups.size(); ++k) {
            // A fresh output and map for each group make its mesh independent, with its own
            // numbering from 0.
            VertexData output;
            std::map<int, int> indexMap;
            auto triangles = ExtractSubMeshTriangles(all, groups[k], indexMap, output);
            auto result = std::make_shared<engine::Mesh>();
            output.WriteToMesh(*result);
            auto& object = MakeObject(gameObject().name + "_" + material->name + "_SubMesh_" + std::to_string(k), result, {material}, {triangles});
            results.push_back({result, &object});
        }
    }
}

// Two triangles are connected when they share a vertex index, directly or through others; equal
// positions under different indices do not connect. {0,1,2, 5,6,7, 2,3,4} gives {0,1,2, 2,3,4} and
// {5,6,7}. Leftover indices that do not fill a triangle are ignored.
std::vector<std::vector<int>> ZephylSubMeshExtractor::GetConnectedTriangleGroups(const std::vector<int>& triangles) {
    const size_t count = triangles.size() / 3;
    std::vector<std::vector<int>> groups;
    std::vector<bool> taken(count, false);   // the triangle (this ordered triple) is in a group
    // Compares in order, so {0,1,2} and {1,2,0} count as different triangles.
    auto same = [&](size_t a, size_t b) {
        return triangles[a * 3] == triangles[b * 3] && triangles[a * 3 + 1] == triangles[b * 3 + 1] && triangles[a * 3 + 2] == triangles[b * 3 + 2];
    };
    auto shares = [&](size_t a, size_t b) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (triangles[a * 3 + size_t(i)] == triangles[b * 3 + size_t(j)]) return true;
        return false;
    };
    std::set<int> grouped;   // every index already in some group
    auto isFree = [&](size_t t) {
        for (int i = 0; i < 3; ++i)
            if (grouped.contains(triangles[t * 3 + size_t(i)])) return false;
        return true;
    };
    for (;;) {
        // `count` means that no start was found. Each pass takes at least its start triangle, so
        // the outer loop ends.
        size_t start = count;
        if (groups.empty()) start = 0;
        else
            for (size_t t = 0; t < count; ++t)
                if (!taken[t] && isFree(t)) {
                    start = t;
                    break;
                }
        if (groups.empty() && count == 0) {
            // ExtractSeparatedSubMeshes therefore still makes one object, with an empty mesh, for
            // a slot without triangles.
            groups.emplace_back();   // an empty list gives one empty group
            break;
        }
        if (start >= count) break;
        auto& group = groups.emplace_back();
        std::vector<size_t> members;
        // Returns false for a repeat of a member: it is marked as taken so that it starts no group
        // of its own, but its indices are not added again.
        auto add = [&](size_t t) {
            for (size_t m : members)
                if (same(m, t)) { taken[t] = true; return false; }
            members.push_back(t);
            taken[t] = true;
            for (int i = 0; i < 3; ++i) {
                group.push_back(triangles[t * 3 + size_t(i)]);
                grouped.insert(triangles[t * 3 + size_t(i)]);
            }
            return true;
        };
        add(start);
        // Depth first: each newly added triangle is scanned from before its parent's scan goes on.
        std::vector<std::pair<size_t, size_t>> stack{{start, 0}};   // (triangle, next one to look at)
        while (!stack.empty()) {
            // These are references into the stack's last entry, and a push may move the entries,
            // so neither may be used after the push below.
            auto& [current, next] = stack.back();
            if (next >= count) {
                stack.pop_back();
                continue;
            }
            // The position is advanced before any push, so the parent's scan resumes at the
            // following triangle once the child is done.
            size_t candidate = next++;
            // The order matters: add changes the group, so it may run only for a free triangle
            // that touches the current one.
            if (!taken[candidate] && shares(current, candidate) && add(candidate)) stack.push_back({candidate, 0});
        }
    }
    return groups;
}

} // namespace QuillfenZephylSDK
