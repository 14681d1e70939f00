#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object, with its vertex colours.
class MeshRenderer final : public Renderer {
public:
    Bounds bounds() const override;
    void Build(Geometry& out) const override;
};

} // namespace engine
