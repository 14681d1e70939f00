#pragma once
// How the media views reach the facade's asset cache: through the facade in use.
#include "ZephylSDK/core/ZephylText.h"

namespace engine { class Texture; }

namespace QuillfenZephylSDK {

class IZephylAssetCache;
class IZephylReward;

class ZephylMediaAccess {
public:
    // The facade's cache, or null without a facade or cache.
    static IZephylAssetCache* AssetCache();
    // Gives back one reference of a cached texture; null is ignored.
    static void ReleaseTexture(const engine::Texture* texture);
    static ZephylText GetQRCode(const ZephylText& userId, const IZephylReward* reward);
    // The id of a reward that is also a media record (won rewards and history entries are).
    static ZephylText RewardId(const IZephylReward* reward);
};

} // namespace QuillfenZephylSDK
