#pragma once
// What the facade asks of the SDK's media cache.
#include "ZephylSDK/core/IZephylReward.h"

#include <memory>
#include <string>

namespace QuillfenZephylSDK {

class IZephylAssetCache {
public:
    virtual ~IZephylAssetCache() = default;
    // Empties the cache folder and the record of cached files.
    virtual void ClearCache() = 0;
    // Keeps a won reward's QR-code picture ("data:image/png;base64,...") for the user.
    virtual void SaveQRCode(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward, const std::string& qrCode) = 0;
};

} // namespace QuillfenZephylSDK
