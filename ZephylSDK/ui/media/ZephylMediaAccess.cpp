/*
 * Gives the media views null-tolerant access to the asset cache of the current SDK instance. The
 * cache is looked up again on each use, so no pointer to it is kept here.
 */
#include "ZephylSDK/ui/media/ZephylMediaAccess.h"

#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/core/cache/ZephylMediaContainer.h"

namespace QuillfenZephylSDK {

IZephylAssetCache* ZephylMediaAccess::AssetCache() {
    auto* sdk = ZephylConnectInternal::baseInstance.lock();
    return sdk ? sdk->assetCache.get() : nullptr;
}

void ZephylMediaAccess::ReleaseTexture(const engine::Texture* texture) {
    if (!texture) return;
    if (auto* cache = AssetCache()) cache->ReleaseTexture(texture, false);
}

ZephylText ZephylMediaAccess::GetQRCode(const ZephylText& userId, const IZephylReward* reward) {
    auto* cache = AssetCache();
    return cache ? cache->GetQRCode(userId, reward) : std::nullopt;
}

ZephylText ZephylMediaAccess::RewardId(const IZephylReward* reward) {
    // The cast gives null for a null reward as well as for one that is not a media container, so
    // both end up without an id.
    auto* media = dynamic_cast<const ZephylMediaContainer*>(reward);
    return media ? media->id() : std::nullopt;
}

} // namespace QuillfenZephylSDK
