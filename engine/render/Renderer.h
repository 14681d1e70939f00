#pragma once
// The base of everything a camera draws. A renderer is drawn while it is enabled and its
// object is active, in sorting-layer order, then by `sortingOrder`, then farthest first.
#include "engine/core/GameObject.h"
#include "engine/render/Bounds.h"
#include "engine/render/Geometry.h"
#include "engine/render/Material.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Renderer : public Behaviour {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Shared by every renderer given it; `material()` makes this renderer its own copy.
    std::shared_ptr<Material> sharedMaterial;
    Material& material();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    const MaterialPropertyBlock& GetPropertyBlock() const { return block_; }

    // Seen by a camera in the last frame. A frame the display does not draw only notes what
    // its cameras looked at; the first read works it out (from where the renderer is then).
    bool isVisible() const;
    // World-space box around what it draws.
    virtual Bounds bounds() const = 0;
    // Appends what it draws, in world space.
    virtual void Build(Geometry& out) const = 0;

    const Material& materialForDrawing() const { return sharedMaterial ? *sharedMaterial : *Material::Default(); }

    // Every enabled renderer on an active object, in the order they were enabled.
    static const std::vector<Renderer*>& all();

    // What one camera of a frame looks at, for visibility worked out later.
    struct CameraView {
        std::array<Plane, 6> planes;
        uint32_t cullingMask;
    };

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    MaterialPropertyBlock block_;
    // A new frame's visibility: drawn frames mark what they see; a frame not drawn leaves
    // its cameras' views for isVisible to test against.
    static void BeginVisibility();
    static void DeferVisibility(std::vector<CameraView> views);
    void MarkVisible();

    bool ownMaterial_ = false;
    mutable bool visible_ = false;
    mutable uint64_t visibleAsOf_ = 0;   // the frame visible_ holds for
    int registry_ = -1;
};

} // namespace engine
