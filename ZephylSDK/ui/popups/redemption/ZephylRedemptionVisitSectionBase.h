#pragma once
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionLayoutBase.h"

namespace QuillfenZephylSDK {

// Where the player goes to redeem: a link, a code or a QR code.
class ZephylRedemptionVisitSectionBase : public engine::Behaviour {
public:
    virtual void Configure(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward, ZephylQrCodeRedeemCallback onQrCodeRedeem) = 0;
    virtual void Release() = 0;
};

} // namespace QuillfenZephylSDK
