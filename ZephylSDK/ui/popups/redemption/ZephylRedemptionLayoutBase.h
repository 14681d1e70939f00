#pragma once
#include "ZephylSDK/core/IZephylReward.h"
#include "engine/core/Component.h"

#include <functional>
#include <memory>

namespace QuillfenZephylSDK {

// What the QR redeem button runs: in the claim popup, it opens the QR-code popup.
using ZephylQrCodeRedeemCallback = std::function<void(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward)>;

// How a won prize is redeemed outside the game: an info text, a visit section (link, code or
// QR code) and an e-mail section, each shown as the reward asks.
class ZephylRedemptionLayoutBase : public engine::Behaviour {
public:
    virtual void Configure(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward, ZephylQrCodeRedeemCallback onQrCodeRedeem) = 0;
    virtual void Release() = 0;
};

} // namespace QuillfenZephylSDK
