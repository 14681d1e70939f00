/*
 * Drives a set of ad surfaces that share one material, moving each through a cycle of showing a
 * creative and sliding to the next. Configure claims the material, loads up to four atlases into
 * it, configures the surfaces and fills one _transitionInfos entry per surface. Update then
 * advances each surface's timer and uploads the whole array, which is how the shader learns the
 * position of each surface. Release gives the material and its earlier textures back. Surfaces,
 * assets and atlases are tied by index: asset i of a surface is expected in atlas i.
 */
#include "ZephylSDK/ingameads/surfaces/ZephylInGameAdGroup.h"

#include "ZephylSDK/ingameads/impressions/ZephylInGameAdImpressionTracker.h"
#include "ZephylSDK/ingameads/surfaces/ZephylInGameAdClickHandler.h"
#include "ZephylSDK/ingameads/surfaces/ZephylTextureTransitionUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace QuillfenZephylSDK {

void ZephylInGameAdGroup::Start() {
    if (ConfigureOnStart) Configure();
}

void ZephylInGameAdGroup::OnDestroy() { Release(); }

void ZephylInGameAdGroup::SetTexture(const char* id, const std::shared_ptr<engine::Texture>& texture) {
    if (Material) Material->SetTexture(id, texture);
}

void ZephylInGameAdGroup::UpdateTransitionInfos() {
    if (Material) Material->SetVectorArray(TransitionInfosId, _transitionInfos);
}

// Both the input and the curve's result are clamped to 0..1, so a curve that overshoots cannot
// leave the range; without a curve progress is linear.
float ZephylInGameAdGroup::GetCurvedTransitionProgress(float progress) const {
    progress = std::clamp(progress, 0.0f, 1.0f);
    return _transitionCurve ? std::clamp(_transitionCurve(progress), 0.0f, 1.0f) : progress;
}

void ZephylInGameAdGroup::Configure() {
    const std::string& name = gameObject().name;
    if (Ads.empty()) return engine::Log::Warning(name + " has 0 ads. Have you forgotten to fill in the Ads list?");
    if (!Material) return engine::Log::Warning(name + " has no Material set. Impressions for the ads will not work.");
    // A material carries one set of atlases and one transition array, so two groups would
    // overwrite each other's. Finding this same group is fine and lets Configure run again.
    if (auto it = MaterialUsers.find(Material.get()); it != MaterialUsers.end() && it->second != this)
        return engine::Log::Warning("Material " + Material->name +
                                    " is already in use by another ZephylInGameAdGroup. Impressions for the ads will not work. Make sure to "
                                    "use a separate Material for each ZephylInGameAdGroup.");
    _adTextures = ZephylInGameAds::GetExistingInGameAdTextures(TextureId);
    if (!_adTextures)
        return engine::Log::Warning(name + " could not find in-game ad textures with ID " + TextureId +
                                    ". Impressions for the ads will not work. Have you created the textures using "
                                    "ZephylInGameAds.CreateInGameAdTexturesAsync? If you will create the textures later, set "
                                    "ConfigureOnStart to false and call Configure manually after the textures have been created.");
    _transitionsEnabled = ZephylTextureTransitionUtils::IsUsingTextureTransitionShader(Material.get());
    if (!_transitionsEnabled) engine::Log::Info(name + " not using Zephyl/TextureTransition shader. Neither transitions nor overlays will work.");
    MaterialUsers[Material.get()] = this;
    // Captured once, before the atlases are written. A repeated Configure would otherwise save the
    // ad atlases as the defaults and Release would put those back.
    if (!_defaultTextures) {
        _defaultTextures.emplace();
        for (size_t i = 0; i < 4; ++i) (*_defaultTextures)[i] = Material->GetTexture(TextureIds[i]);
    }
    if (const auto& atlases = _adTextures->TexturesWithAssets) {
        int n = std::min<int>(4, int(atlases->size()));
        // Without the transition shader nothing moves between atlases, so only the first is set.
        if (!_transitionsEnabled && n > 0) n = 1;
        for (int i = 0; i < n; ++i) SetTexture(TextureIds[size_t(i)], (*atlases)[size_t(i)].Texture);
    }
    _adProgresses.reset();
    // The surfaces come after the textures because a surface without transitions checks whether
    // its material already uses the atlas before setting it.
    for (auto& ref : Ads)
        if (auto* ad = ref.lock()) ad->Configure(_adTextures, Material);
    if (_transitionsEnabled) {
        _adProgresses.emplace();
        for (auto& ref : Ads)
            if (ref) _adProgresses->push_back(AdProgress{ref});
    }
    const auto& surfaces = _adTextures->TextureInfo->surfaces();
    if (_adTextures->TexturesWithAssets) {
        const int atlasCount = int(_adTextures->TexturesWithAssets->size());
        for (int s = 0; s < std::min<int>(int(surfaces.size()), MaxAdCount); ++s) {
            float y = 1;
            // y holds how many creatives the surface can cycle through, limited by texture slots,
            // atlases and its own assets: 3 atlases and 2 assets give 2. A missing or empty
            // surface gets 1. x, the position, restarts at 0.
            if (surfaces[size_t(s)] && !surfaces[size_t(s)]->assets().empty())
                y = float(std::min({4, atlasCount, int(surfaces[size_t(s)]->assets().size())}));
            _transitionInfos[size_t(s)] = {0, y, 0, 0};
        }
    }
    UpdateTransitionInfos();
}

void ZephylInGameAdGroup::Update() {
    // _adProgresses exists only after a Configure with the transition shader, so other groups stop
    // here.
    if (!_adTextures || !_adProgresses || !_adTextures->TextureInfo) return;
    const float dt = engine::Time::deltaTime;
    for (auto& progress : *_adProgresses) UpdateAdProgress(progress, dt);
    UpdateTransitionInfos();
}

void ZephylInGameAdGroup::UpdateAdProgress(AdProgress& progress, float dt) {
    auto* ad = progress.Ad.lock();
    if (!ad) return engine::Log::Warning("Missing ad.");
    const auto& surfaces = _adTextures->TextureInfo->surfaces();
    auto* surface = TryGetItem(&surfaces, ad->SurfaceIndex);
    if (!surface || !*surface || !_adTextures->TexturesWithAssets) return;
    const auto& assets = (*surface)->assets();
    // An asset needs an atlas at the same index to be drawn, hence the smaller of the two sizes.
    const int count = int(std::min(assets.size(), _adTextures->TexturesWithAssets->size()));
    if (progress.State == AdProgressState::Transition) return UpdateAdProgressTransition(progress, ad, assets, count, dt);
    auto* asset = TryGetItem(&assets, progress.TextureIndex);
    if (!asset || !*asset) return engine::Log::Warning("Missing asset " + std::to_string(progress.TextureIndex) + ".");
    UpdateAdProgressInterval(progress, *ad, **asset, count, dt);
}

// The timer restarts at 0 and drops any excess over the display time. With a single creative, or
// transitions off for the surface, the interval simply repeats. Only the tracker is cleared when a
// move begins; the click handler keeps the outgoing asset until the move ends.
void ZephylInGameAdGroup::UpdateAdProgressInterval(AdProgress& progress, ZephylInGameAd& ad, const ZephylInGameAdAssetData& asset,
                                                   int count, float dt) {
    progress.Timer += dt;
    if (progress.Timer < asset.displayDurationSeconds()) return;
    progress.Timer = 0;
    if (count > 1 && ad.TransitionsEnabled()) {
        progress.State = AdProgressState::Transition;
        ad.EnsureImpressionTracker().UpdateActiveAdAsset(nullptr);   // nothing counts as showing while it moves
    }
}

void ZephylInGameAdGroup::UpdateAdProgressTransition(AdProgress& progress, ZephylInGameAd* ad,
                                                     const std::vector<std::shared_ptr<ZephylInGameAdAssetData>>& assets, int count, float dt) {
    progress.Timer += dt;
    if (progress.Timer >= _transitionDuration) {
        progress.Timer = 0;
        progress.State = AdProgressState::Interval;
        // Wraps after the last creative: with count 3, index 2 goes to 0.
        progress.TextureIndex = count > 0 ? (progress.TextureIndex + 1) % count : 0;
        if (ad) {
            // Null when the atlas does not hold the asset; the tracker and the click handler then
            // both have no active asset.
            auto active = ad->TransitionsEnabled() ? GetAdAssetInTexture(assets, progress.TextureIndex) : nullptr;
            ad->EnsureImpressionTracker().UpdateActiveAdAsset(active);
            ad->EnsureClickHandler().ActiveAdAsset = active;
        }
    }
    const int s = ad ? ad->SurfaceIndex : 0;
    if (s >= MaxAdCount || s < 0) return engine::Log::Warning("Surface " + std::to_string(s) + " is out of range for transition infos.");
    float p = _transitionDuration > 0 ? std::clamp(progress.Timer / _transitionDuration, 0.0f, 1.0f) : 1.0f;
    if (_transitionCurve) p = std::clamp(_transitionCurve(p), 0.0f, 1.0f);
    // The whole part is the outgoing creative and the fraction the way to the next. With a
    // duration of 0.5, index 1 and a timer of 0.25, and no curve, x is 1.5; on completion index
    // and timer have already moved on, so x lands on the new index.
    _transitionInfos[size_t(s)].x = float(progress.TextureIndex) + p;
}

// An index in range is not enough: the atlas itself must confirm that it contains the asset, so a
// creative that was not drawn is not reported as showing.
std::shared_ptr<ZephylInGameAdAssetData> ZephylInGameAdGroup::GetAdAssetInTexture(
    const std::vector<std::shared_ptr<ZephylInGameAdAssetData>>& assets, int i) const {
    auto* asset = TryGetItem(&assets, i);
    if (!asset || !*asset || !_adTextures || !_adTextures->TexturesWithAssets) return nullptr;
    auto* atlas = TryGetItem(&*_adTextures->TexturesWithAssets, i);
    if (!atlas || !atlas->IsAssetInTexture(asset->get())) return nullptr;
    return *asset;
}

void ZephylInGameAdGroup::Release() {
    // Dropping the textures also stops Update, which returns early without them.
    _adTextures.reset();
    _transitionsEnabled = false;
    for (auto& ref : Ads)
        if (auto* ad = ref.lock()) ad->Release();
    if (!Material) return;
    auto it = MaterialUsers.find(Material.get());
    // A group that Configure turned away never claimed the material, so it must not remove the
    // owner's entry or overwrite the owner's textures.
    if (it == MaterialUsers.end() || it->second != this) return;
    MaterialUsers.erase(it);
    if (_defaultTextures)
        for (size_t i = 0; i < 4; ++i) SetTexture(TextureIds[i], (*_defaultTextures)[i]);
}

} // namespace QuillfenZephylSDK
