#pragma once
// The redemption link: its button opens the prize's link (copying a code first, if any).
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionContent.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace QuillfenZephylSDK {

class ZephylButton;

class ZephylRedemptionUrlContent : public ZephylRedemptionContent {
public:
    engine::Ref<ZephylButton> _redeemButton;

    void Configure(const std::shared_ptr<IZephylReward>& reward) override { _reward = reward; }
    void Release() override { _reward.reset(); }
    const std::shared_ptr<IZephylReward>& reward() const { return _reward; }

protected:
    void Awake() override;

private:
    std::shared_ptr<IZephylReward> _reward;
    engine::Subscription _redeemClick;
};

// Wires a redeem button to the facade's RedeemPrizeCode with the reward `getReward` gives.
engine::Subscription WireRedeemPrizeCodeButton(ZephylButton* button, std::function<std::shared_ptr<IZephylReward>()> getReward);

} // namespace QuillfenZephylSDK
