#pragma once
// What the facade asks of the SDK's media cache.
#include "ZephylSDK/core/ZephylText.h"

namespace engine { class Texture; }

namespace QuillfenZephylSDK {

class IZephylReward;

class IZephylAssetCache {
public:
    virtual ~IZephylAssetCache() = default;
    // Empties the cache folder and the record of cached files.
    virtual void ClearCacheFolder() = 0;
    // Keeps a won reward's QR-code picture ("data:image/png;base64,...") for the user; true
    // when written.
    virtual bool SaveQRCode(const ZephylText& userID, const IZephylReward* reward, const ZephylText& qrCode) = 0;
    // What the media views ask: the stored QR-code picture of a user's reward (null when
    // none), and giving back one reference of a texture the cache handed out (others ignored).
    virtual ZephylText GetQRCode(const ZephylText& /*userId*/, const IZephylReward* /*reward*/) { return std::nullopt; }
    virtual void ReleaseTexture(const engine::Texture* /*texture*/, bool /*force*/) {}
};

} // namespace QuillfenZephylSDK
