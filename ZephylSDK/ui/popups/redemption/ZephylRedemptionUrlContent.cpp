/*
 * Wires redeem buttons to ZephylConnect, for the URL content and the code content.
 */
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionUrlContent.h"

#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"

namespace QuillfenZephylSDK {

// getReward runs at press time, so a reward set after the wiring is used. A null button gives an
// empty subscription; handlers already on the button are removed.
engine::Subscription WireRedeemPrizeCodeButton(ZephylButton* button, std::function<std::shared_ptr<IZephylReward>()> getReward) {
    if (!button) return {};
    button->onClick().Clear();
    return button->onClick().Add([getReward = std::move(getReward)] {
        if (auto* sdk = ZephylConnect::instance.lock()) sdk->RedeemPrizeCode(getReward());
    });
}

void ZephylRedemptionUrlContent::Awake() {
    _redeemClick = WireRedeemPrizeCodeButton(_redeemButton.lock(), [this] { return _reward; });
}

} // namespace QuillfenZephylSDK
