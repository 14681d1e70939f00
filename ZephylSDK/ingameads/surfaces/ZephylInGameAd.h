#pragma once
// One ad surface: a mesh that shows its region of an ad group's atlas. Configured by its
// group, it puts the group's material on its renderer and, with the transition shader,
// draws a copy of its mesh whose UVs sample exactly its region (with a half-percent margin),
// tagged with its surface index in the vertex colours, and shares a property block with the
// surfaces of the same transition kind and overlay. Its impression tracker and click handler
// live on the same object; Release (also on destruction) puts the default mesh and material back.
#include "ZephylSDK/core/util/ZephylLogFlags.h"
#include "ZephylSDK/ingameads/surfaces/ZephylTextureTransitionType.h"
#include "ZephylSDK/ingameads/textures/ZephylInGameAds.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <memory>
#include <vector>

namespace QuillfenZephylSDK {

class ZephylInGameAdImpressionTracker;
class ZephylInGameAdClickHandler;


class ZephylInGameAd final : public engine::Behaviour {
public:
    // Authored.
    int SurfaceIndex = 0;                    // in the texture info's surfaces, and its transition entry
    bool OverrideAdGroupMaterial = false;    // keep the renderer's own material
    int MaterialIndex = 0;                   // the renderer slot that shows the ad
    ZephylTextureTransitionType TransitionType = ZephylTextureTransitionType::Push;
    std::shared_ptr<engine::Texture> OverlayTexture;
    std::array<glm::vec3, 8> LocalBoundsCorners{};   // filled by Configure

    static inline ZephylInGameAdLogFlags GlobalLogFlags = ZephylInGameAdLogFlags::None;
    static constexpr float ApproximateCubeSideFlagsMaxAngleDifference = 50;   // degrees
    static constexpr float AdjustedUVSafetyMargin = 0.005f;

    struct PropertyBlockInfo {
        engine::MaterialPropertyBlock PropertyBlock;
        ZephylTextureTransitionType TransitionType = ZephylTextureTransitionType::Push;
        std::shared_ptr<engine::Texture> OverlayTexture;
        int ReferenceCount = 0;
    };
    static inline std::vector<std::shared_ptr<PropertyBlockInfo>> PropertyBlockInfos;

    void Configure(const ZephylInGameAds::TexturesPtr& adTextures, const std::shared_ptr<engine::Material>& adGroupMaterial);
    void Release();

    ZephylInGameAdImpressionTracker& EnsureImpressionTracker();
    ZephylInGameAdClickHandler& EnsureClickHandler();
    ZephylInGameAdImpressionTracker& ImpressionTracker() { return EnsureImpressionTracker(); }
    ZephylInGameAdClickHandler& ClickHandler() { return EnsureClickHandler(); }

    // Our renderers hold one material: slot 0; others are out of range (warning, null).
    std::shared_ptr<engine::Material> GetRendererMaterial(int index) const;
    std::shared_ptr<engine::Material> GetRendererMaterial() const { return GetRendererMaterial(MaterialIndex); }
    void SetRendererMaterial(int index, std::shared_ptr<engine::Material> material);
    void SetRendererMaterial(std::shared_ptr<engine::Material> material) { SetRendererMaterial(MaterialIndex, std::move(material)); }

    engine::MeshRenderer* Renderer() const { return _renderer.lock(); }
    bool TransitionsEnabled() const { return _transitionsEnabled; }
    int ApproximateCubeSideFlags() const { return _approximateCubeSideFlags; }
    const engine::Bounds& LocalBounds() const { return _localBounds; }
    const std::shared_ptr<PropertyBlockInfo>& propertyBlockInfo() const { return _propertyBlockInfo; }

    // The UV mapped from the source region onto the target region, kept 0.5 % inside it.
    static glm::vec2 AdjustUV(glm::vec2 uv, glm::vec4 originalUVRegion, glm::vec4 adjustedUVRegion);
    static std::shared_ptr<PropertyBlockInfo> GetOrCreatePropertyBlockInfo(ZephylTextureTransitionType transitionType,
                                                                           const std::shared_ptr<engine::Texture>& overlayTexture);
    static void ReleasePropertyBlockInfo(const std::shared_ptr<PropertyBlockInfo>& info);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool HasTransitionsEnabled() const;
    void ApplyCustomMesh();
    void ApplyPropertyBlock();
    void ResetPropertyBlock();
    void RestoreDefaultMesh();
    void RestoreDefaultMaterial();

    engine::Ref<engine::MeshRenderer> _renderer;
    engine::Ref<engine::MeshFilter> _meshHolder;
    std::shared_ptr<engine::Material> _defaultMaterial;
    int _defaultMaterialIndex = 0;
    engine::Ref<ZephylInGameAdImpressionTracker> _impressionTracker;
    engine::Ref<ZephylInGameAdClickHandler> _clickHandler;
    std::shared_ptr<engine::Material> _adGroupMaterial;
    glm::vec4 _originalUVRegion{0, 0, 1, 1};
    glm::vec4 _textureUVRegion{0, 0, 1, 1};
    bool _transitionsEnabled = false;
    std::shared_ptr<engine::Mesh> _defaultMesh;
    std::shared_ptr<engine::Mesh> _customMesh;
    std::shared_ptr<PropertyBlockInfo> _propertyBlockInfo;
    int _approximateCubeSideFlags = 0;
    engine::Bounds _localBounds;
};

} // namespace QuillfenZephylSDK
