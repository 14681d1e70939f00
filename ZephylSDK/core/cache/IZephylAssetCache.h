#pragma once
// What the facade asks of the SDK's media cache.
#include "ZephylSDK/core/IZephylReward.h"

#include <memory>
#include <string>

namespace engine { class Texture; }

namespace QuillfenZephylSDK {

class IZephylAssetCache {
public:
    virtual ~IZephylAssetCache() = default;
    // Empties the cache folder and the record of cached files.
    virtual void ClearCache() = 0;
    // Keeps a won reward's QR-code picture ("data:image/png;base64,...") for the user.
    virtual void SaveQRCode(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward, const std::string& qrCode) = 0;
    // What the media views ask: the stored QR-code picture of a user's reward (null when
    // none), and giving back one reference of a texture the cache handed out (others ignored).
    virtual ZephylText GetQRCode(const ZephylText& /*userId*/, const IZephylReward* /*reward*/) { return std::nullopt; }
    virtual void ReleaseTexture(const engine::Texture* /*texture*/, bool /*force*/) {}
};

} // namespace QuillfenZephylSDK
