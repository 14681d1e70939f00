#pragma once
// Splits the mesh of its object by material slot into child objects: one object per
// selected slot (or, with RequireConnectedTriangleGroups, one per connected piece of it) and
// one object that keeps every other slot together; then hides the object's own renderer.
// An editing tool: nothing in the game calls it.
#include "ZephylSDK/ingameads/tools/ZephylMultiMaterialMesh.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace QuillfenZephylSDK {

enum class ExtractSubMeshFlags : uint32_t { None = 0, RequireConnectedTriangleGroups = 1, Everything = 1 };

class ZephylSubMeshExtractor final : public engine::Behaviour {
public:
    struct ExtractSubMeshResult {
        std::shared_ptr<engine::Mesh> Mesh;
        engine::GameObject* SceneObject = nullptr;
    };
    // Per-vertex attributes; a list may be shorter than Vertices or empty.
    struct VertexData {
        std::vector<glm::vec3> Vertices;
        std::array<std::vector<glm::vec4>, engine::Mesh::kUvChannels> UVs;
        std::vector<glm::vec3> Normals;
        std::vector<engine::Color> Colors;
        void ReadFromMesh(const engine::Mesh* mesh);
        void Add(const VertexData& source, int index);
        void WriteToMesh(engine::Mesh& mesh) const;
    };

    ExtractSubMeshFlags Flags = ExtractSubMeshFlags::RequireConnectedTriangleGroups;
    int32_t MaterialFlags = 0;   // bit i selects slot i (modulo 32)

    void ExtractSubMeshes(std::vector<ExtractSubMeshResult>& results);

    // Triangles that share a vertex index belong to one group; depth first, with an explicit stack.
    static std::vector<std::vector<int>> GetConnectedTriangleGroups(const std::vector<int>& triangles);

private:
    void ExtractCombinedSubMesh(const engine::Mesh& mesh, const ZephylMultiMaterialMesh& slots, const std::vector<int>& indices,
                                std::vector<ExtractSubMeshResult>& results);
    void ExtractSeparatedSubMeshes(const engine::Mesh& mesh, const ZephylMultiMaterialMesh& slots, const std::vector<int>& indices,
                                   std::vector<ExtractSubMeshResult>& results);
    static std::vector<int> ExtractSubMeshTriangles(const VertexData& all, const std::vector<int>& source, std::map<int, int>& indexMap,
                                                    VertexData& output);
    engine::GameObject& MakeObject(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                   std::vector<std::shared_ptr<engine::Material>> materials, std::vector<std::vector<int>> subMeshes);
};

} // namespace QuillfenZephylSDK
