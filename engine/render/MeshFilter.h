#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// Holds the mesh that the object's MeshRenderer draws.
class MeshFilter final : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    // The mesh, made (empty) when there is none yet.
    Mesh& EnsureMesh() {
        if (!mesh) mesh = std::make_shared<Mesh>();
        return *mesh;
    }
};

} // namespace engine
