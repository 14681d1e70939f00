#pragma once
// The QR-code way of redeeming: its button runs the QR redeem callback (the claim popup's
// opens the QR-code popup).
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionLayoutBase.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace QuillfenZephylSDK {

class ZephylButton;

class ZephylRedemptionQrCodeContent : public engine::Behaviour {
public:
    engine::Ref<ZephylButton> _redeemButton;

    virtual void Configure(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward, ZephylQrCodeRedeemCallback onRedeem);
    virtual void Release();

protected:
    void Awake() override;

private:
    ZephylText _userId;
    std::shared_ptr<IZephylReward> _reward;
    ZephylQrCodeRedeemCallback _onRedeem;
    engine::Subscription _redeemClick;
};

} // namespace QuillfenZephylSDK
