/*
 * Puts the reward's redemption code on the clipboard and into a label, and wires the redeem
 * button.
 */
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionCodeContent.h"

#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionUrlContent.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

void ZephylRedemptionCodeContent::Awake() {
    // The getter reads _reward at each press, so the button follows later Configure and Release
    // calls.
    _redeemClick = WireRedeemPrizeCodeButton(_redeemButton.lock(), [this] { return _reward; });
}

void ZephylRedemptionCodeContent::Configure(const std::shared_ptr<IZephylReward>& reward) {
    _reward = reward;
    const std::string code = reward ? TextOrEmpty(reward->redemptionCode()) : std::string();
    engine::Platform::clipboard().SetText(code);
    if (auto* label = _codeText.lock()) label->text = code;
}

} // namespace QuillfenZephylSDK
