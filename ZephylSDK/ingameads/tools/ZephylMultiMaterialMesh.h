#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace QuillfenZephylSDK {

// The material slots of an object's mesh: one triangle list (indices into the MeshFilter's
// vertices) per slot, with the slot's material. Our renderers draw one material each, so
// imported multi-material meshes carry their slots here for the sub-mesh extractor.
class ZephylMultiMaterialMesh final : public engine::Component {
public:
    std::vector<std::vector<int>> subMeshes;
    std::vector<std::shared_ptr<engine::Material>> materials;
};

} // namespace QuillfenZephylSDK
