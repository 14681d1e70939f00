#pragma once
// What the facade asks of the SDK's media cache.
#include "ZephylSDK/core/ZephylText.h"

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
};

} // namespace QuillfenZephylSDK
