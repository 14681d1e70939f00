/*
 * Puts one region of a shared atlas onto a mesh and can take it off again. Configure checks its
 * inputs, installs the material, measures the original mesh, works out two UV regions, then either
 * swaps in a remapped mesh with a shared property block or sets a plain main texture; the tracker
 * and click handler are fed last. Awake has to run first, because it caches the renderer, the mesh
 * filter and the default material that Release goes back to. PropertyBlockInfos is shared between
 * surfaces and counted by reference; a surface holds one entry at a time.
 */
#include "ZephylSDK/ingameads/surfaces/ZephylInGameAd.h"

#include "ZephylSDK/core/cache/TextureUtils.h"
#include "ZephylSDK/core/util/LogUtils.h"
#include "ZephylSDK/core/util/SceneObjectUtils.h"
#include "ZephylSDK/ingameads/impressions/ZephylInGameAdImpressionTracker.h"
#include "ZephylSDK/ingameads/surfaces/MeshUtils.h"
#include "ZephylSDK/ingameads/surfaces/ZephylInGameAdClickHandler.h"
#include "ZephylSDK/ingameads/surfaces/ZephylTextureTransitionUtils.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace QuillfenZephylSDK {

namespace {
constexpr const char* Tag = "ZephylInGameAd";
}

void ZephylInGameAd::Awake() {
    _renderer = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
    if (_renderer) {
        // The index is saved beside the material so that RestoreDefaultMaterial writes to the slot
        // it was read from, even if MaterialIndex changes later.
        _defaultMaterialIndex = MaterialIndex;
        _defaultMaterial = GetRendererMaterial(MaterialIndex);
    }
    _meshHolder = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
    EnsureImpressionTracker();
    EnsureClickHandler();
}

void ZephylInGameAd::OnDestroy() { Release(); }

ZephylInGameAdImpressionTracker& ZephylInGameAd::EnsureImpressionTracker() {
    return SceneObjectUtils::EnsureComponent<ZephylInGameAdImpressionTracker>(&gameObject(), _impressionTracker);
}

ZephylInGameAdClickHandler& ZephylInGameAd::EnsureClickHandler() {
    return SceneObjectUtils::EnsureComponent<ZephylInGameAdClickHandler>(&gameObject(), _clickHandler);
}

std::shared_ptr<engine::Material> ZephylInGameAd::GetRendererMaterial(int index) const {
    auto* renderer = _renderer.lock();
    if (!renderer) return nullptr;
    // Zero and negative indices both mean the single slot. A positive one warns and yields null,
    // which Configure reports as a missing material when the surface overrides the group's.
    if (index <= 0) return renderer->sharedMaterial;
    engine::Log::Warning("MaterialIndex is out of range.");
    return nullptr;
}

void ZephylInGameAd::SetRendererMaterial(int index, std::shared_ptr<engine::Material> material) {
    auto* renderer = _renderer.lock();
    if (!renderer) return;
    if (index <= 0) renderer->sharedMaterial = std::move(material);
    else engine::Log::Warning("MaterialIndex is out of range.");
}

void ZephylInGameAd::Configure(const ZephylInGameAds::TexturesPtr& adTextures, const std::shared_ptr<engine::Material>& adGroupMaterial) {
    const std::string index = std::to_string(SurfaceIndex);
    auto* renderer = _renderer.lock();
    if (!renderer) return engine::Log::Warning(gameObject().name + " has no MeshRenderer component.");
    auto* holder = _meshHolder.lock();
    if (!holder) return engine::Log::Warning(gameObject().name + " has no MeshFilter component.");
    if (!holder->mesh && !_defaultMesh) return engine::Log::Warning("Missing Mesh.");
    if (!adTextures) return engine::Log::Warning("Missing ad textures.");
    if (!adTextures->TextureInfo) return engine::Log::Warning("Missing texture info.");
    const auto& surfaces = adTextures->TextureInfo->surfaces();
    if (SurfaceIndex < 0 || SurfaceIndex >= int(surfaces.size()) || !surfaces[size_t(SurfaceIndex)])
        return engine::Log::Warning("Missing surface " + index + ".");
    const auto& surface = *surfaces[size_t(SurfaceIndex)];
    if (surface.assets().empty()) return engine::Log::Info("No assets for surface " + index + ".");
    const auto& asset0 = surface.assets()[0];
    if (!asset0) return engine::Log::Warning("Missing asset 0 for surface " + index + ".");
    std::shared_ptr<engine::Texture> texture;
    if (adTextures->TexturesWithAssets && !adTextures->TexturesWithAssets->empty()) texture = (*adTextures->TexturesWithAssets)[0].Texture;
    if (!texture) return engine::Log::Warning("Missing asset 0 texture for surface " + index + ".");
    std::shared_ptr<engine::Material> material = OverrideAdGroupMaterial ? GetRendererMaterial(MaterialIndex) : adGroupMaterial;
    if (!material) return engine::Log::Warning("Material is null.");
    // First write to the scene: the checks above return with renderer and mesh as they were. It
    // has to precede HasTransitionsEnabled, which compares the renderer's material with the
    // group's.
    if (!OverrideAdGroupMaterial) SetRendererMaterial(MaterialIndex, adGroupMaterial);

    const engine::Mesh& mesh = _defaultMesh ? *_defaultMesh : *holder->mesh;   // a configured surface measures its original mesh
    _approximateCubeSideFlags = MeshUtils::ApproximateCubeSideFlags(&mesh, ApproximateCubeSideFlagsMaxAngleDifference);
    _localBounds = mesh.bounds();
    LocalBoundsCorners = MeshUtils::GetCorners(_localBounds);
    _adGroupMaterial = adGroupMaterial;
    const auto size = adTextures->TextureInfo->textureSize();
    const auto r = surface.textureRegion();
    // The same pixel region is converted twice, against the size stated in the texture info and
    // against the size of the loaded texture. Where those sizes differ so can the regions, and
    // AdjustUV maps the mesh from the first onto the second.
    auto o = TextureUtils::ConvertToUVRegion({size.width, size.height}, {r.x, r.y, r.width, r.height});
    auto t = TextureUtils::ConvertToUVRegion({texture->width(), texture->height()}, {r.x, r.y, r.width, r.height});
    _originalUVRegion = {o[0], o[1], o[2], o[3]};
    _textureUVRegion = {t[0], t[1], t[2], t[3]};
    _transitionsEnabled = HasTransitionsEnabled();
    if (_transitionsEnabled) {
        ApplyCustomMesh();
        ApplyPropertyBlock();
    } else {
        std::vector<std::shared_ptr<engine::Material>> materials{renderer->sharedMaterial};
        // The material is a shared object, so writing its main texture changes what its other
        // users draw; the write is skipped when the renderer's material already uses this texture.
        if (!TextureUtils::IsTextureUsedByAnyMaterial(texture.get(), &materials)) material->SetMainTexture(texture);
    }
    // The tracker receives this surface itself, so bounds, side flags and mesh are settled before
    // the call.
    EnsureImpressionTracker().Configure(this, adTextures, SurfaceIndex, asset0, _transitionsEnabled);
    EnsureClickHandler().Configure(asset0);
}

// Needs the transition shader and also the group's material on this renderer. A surface that keeps
// a different material of its own therefore has no transitions, even if its group does.
bool ZephylInGameAd::HasTransitionsEnabled() const {
    auto* renderer = _renderer.lock();
    return ZephylTextureTransitionUtils::IsUsingTextureTransitionShader(_adGroupMaterial.get()) && renderer &&
           GetRendererMaterial(MaterialIndex) == _adGroupMaterial;
}

// Turns the UV into a fraction of region o, clamps it and places it in region t. With o = (0, 0,
// 0.5, 0.5), t = (0.5, 0, 0.25, 0.25) and uv = (0.25, 0.5) the fractions are 0.5 and 1; the second
// is clamped to 0.995, giving (0.625, 0.24875). A source region of zero width or height yields
// fraction 0, clamped to 0.005, instead of a division by zero.
glm::vec2 ZephylInGameAd::AdjustUV(glm::vec2 uv, glm::vec4 o, glm::vec4 t) {
    float px = o.z != 0 ? (uv.x - o.x) / o.z : 0, py = o.w != 0 ? (uv.y - o.y) / o.w : 0;
    px = std::clamp(px, AdjustedUVSafetyMargin, 1 - AdjustedUVSafetyMargin);
    py = std::clamp(py, AdjustedUVSafetyMargin, 1 - AdjustedUVSafetyMargin);
    return {t.x + t.z * px, t.y + t.w * py};
}

void ZephylInGameAd::ApplyCustomMesh() {
    // Undoing an earlier swap makes holder->mesh the original again; otherwise a second Configure
    // would clone the remapped mesh and apply AdjustUV twice.
    RestoreDefaultMesh();
    auto* holder = _meshHolder.lock();
    if (!holder) {
        _meshHolder = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
        holder = _meshHolder.lock();
    }
    if (!holder || !holder->mesh) return;
    _defaultMesh = holder->mesh;
    // The edits go to a clone because other objects may hold the same mesh.
    _customMesh = MeshUtils::CloneMesh(_defaultMesh.get());
    const size_t n = _customMesh->vertices.size();
    for (auto& uv : _customMesh->uvs[0]) {
        glm::vec2 a = AdjustUV({uv.x, uv.y}, _originalUVRegion, _textureUVRegion);
        uv.x = a.x;
        uv.y = a.y;
    }
    // Both arrays need one entry per vertex. The index is stored as a raw float in the first
    // colour component: surface 2 stores 2.0, not a value scaled to 0..1.
    _customMesh->uvs[3].assign(n, _textureUVRegion);
    _customMesh->colors.assign(n, engine::Color{float(SurfaceIndex), 0, 0, 0});
    holder->mesh = _customMesh;
    LogUtils::ConditionalLog(GlobalLogFlags, ZephylInGameAdLogFlags::ApplyCustomMesh, "#00FFCC", Tag, gameObject().name + " applied custom mesh.");
}

// _defaultMesh is set only while a swap is pending, so a repeated call finds it empty and leaves
// the holder alone.
void ZephylInGameAd::RestoreDefaultMesh() {
    _customMesh.reset();
    auto* holder = _meshHolder.lock();
    if (holder && _defaultMesh) {
        holder->mesh = _defaultMesh;
        _defaultMesh.reset();
        LogUtils::ConditionalLog(GlobalLogFlags, ZephylInGameAdLogFlags::RestoreDefaultMesh, "#00FF99", Tag,
                                 gameObject().name + " restored default mesh.");
    }
}

// Entries match on transition kind and on the identity of the overlay texture, not its content. A
// new entry starts with a count of 0, so the caller must add its own reference.
std::shared_ptr<ZephylInGameAd::PropertyBlockInfo> ZephylInGameAd::GetOrCreatePropertyBlockInfo(
    ZephylTextureTransitionType transitionType, const std::shared_ptr<engine::Texture>& overlayTexture) {
    for (auto& info : PropertyBlockInfos)
        if (info->TransitionType == transitionType && info->OverlayTexture == overlayTexture) return info;
    auto info = std::make_shared<PropertyBlockInfo>();
    info->TransitionType = transitionType;
    info->OverlayTexture = overlayTexture;
    info->PropertyBlock.SetFloat("_Transition", float(int(transitionType)));
    if (overlayTexture) {
        info->PropertyBlock.SetTexture("_OverlayTex", overlayTexture);
        info->PropertyBlock.SetFloat("_OverlayTexEnabled", 1);
    } else {
        info->PropertyBlock.SetFloat("_OverlayTexEnabled", 0);
    }
    PropertyBlockInfos.push_back(info);
    return info;
}

void ZephylInGameAd::ReleasePropertyBlockInfo(const std::shared_ptr<PropertyBlockInfo>& info) {
    if (!info) return;
    // The comparison sees the count before the decrement: at 2 the entry stays with 1, at 1 it
    // leaves the list.
    if (info->ReferenceCount-- <= 1) std::erase(PropertyBlockInfos, info);
}

void ZephylInGameAd::ApplyPropertyBlock() {
    auto* renderer = _renderer.lock();
    if (!renderer) return;
    auto info = GetOrCreatePropertyBlockInfo(TransitionType, OverlayTexture);
    // This surface already holds its reference to this entry; counting it again would keep the
    // entry in the list after the last surface let go.
    if (info == _propertyBlockInfo) return;
    ReleasePropertyBlockInfo(_propertyBlockInfo);
    ++info->ReferenceCount;
    renderer->SetPropertyBlock(info->PropertyBlock);
    _propertyBlockInfo = info;
}

void ZephylInGameAd::ResetPropertyBlock() {
    ReleasePropertyBlockInfo(_propertyBlockInfo);
    _propertyBlockInfo.reset();
    // An empty block replaces the shared one, so its transition and overlay values stop applying
    // to this renderer.
    if (auto* renderer = _renderer.lock()) renderer->SetPropertyBlock(engine::MaterialPropertyBlock());
}

void ZephylInGameAd::RestoreDefaultMaterial() {
    if (_renderer) SetRendererMaterial(_defaultMaterialIndex, _defaultMaterial);
}

// Uses the cached references and not the Ensure methods, so teardown does not ask for components
// to be created again. The steps tolerate a surface that was never configured, since a null block
// entry and an empty _defaultMesh are both skipped.
void ZephylInGameAd::Release() {
    if (auto* tracker = _impressionTracker.lock()) tracker->Release();
    if (auto* click = _clickHandler.lock()) click->Release();
    _adGroupMaterial.reset();
    _transitionsEnabled = false;
    ResetPropertyBlock();
    RestoreDefaultMesh();
    RestoreDefaultMaterial();
}

} // namespace QuillfenZephylSDK
