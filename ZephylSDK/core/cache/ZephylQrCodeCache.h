#pragma once
// Stores and reads the QR-code image text of a prize, one ".qr" file per user, reward and code.
#include "ZephylSDK/core/ZephylText.h"

namespace QuillfenZephylSDK {

class IZephylReward;

class ZephylQrCodeCache {
public:
    virtual ~ZephylQrCodeCache() = default;
    // The stored text, or null when none is stored or it cannot be read (logged).
    virtual ZephylText GetQrCode(const ZephylText& userId, const IZephylReward* reward);
    // True when written; a failure is logged and gives false.
    virtual bool SaveQrCode(const ZephylText& userId, const IZephylReward* reward, const ZephylText& qrCode);
};

} // namespace QuillfenZephylSDK
