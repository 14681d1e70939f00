/*
 * Holds the user, reward and callback from Configure until Release, and passes them on when the
 * button is pressed. A press with no callback set does nothing. Awake wires the button once; the
 * handler reads the fields at press time, so configuring again needs no new wiring.
 */
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionQrCodeContent.h"

#include "ZephylSDK/ui/widgets/ZephylButton.h"

namespace QuillfenZephylSDK {

void ZephylRedemptionQrCodeContent::Awake() {
    if (auto* button = _redeemButton.lock()) {
        button->onClick().Clear();
        _redeemClick = button->onClick().Add([this] {
            auto onRedeem = _onRedeem;   // copies: the callback may release this content
            auto userId = _userId;
            auto reward = _reward;
            if (onRedeem) onRedeem(userId, reward);
        });
    }
}

void ZephylRedemptionQrCodeContent::Configure(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward,
                                              ZephylQrCodeRedeemCallback onRedeem) {
    _userId = userId;
    _reward = reward;
    _onRedeem = std::move(onRedeem);
}

void ZephylRedemptionQrCodeContent::Release() {
    _userId.reset();
    _reward.reset();
    _onRedeem = nullptr;
}

} // namespace QuillfenZephylSDK
