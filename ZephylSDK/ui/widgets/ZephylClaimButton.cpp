/*
 * Wraps a prize claim in the request button's busy state: StartRequest before the facade call,
 * EndRequest when the result arrives, then the caller's callback. Both sibling components are
 * looked up on waking, and a claim also works without a request button.
 */
#include "ZephylSDK/ui/widgets/ZephylClaimButton.h"

#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "ZephylSDK/ui/widgets/ZephylRequestButton.h"
#include "engine/core/GameObject.h"

namespace QuillfenZephylSDK {

void ZephylClaimButton::Awake() {
    _button = GetComponent<ZephylButton>();
    _requestButton = GetComponent<ZephylRequestButton>();
}

void ZephylClaimButton::Claim(const ZephylText& userId, std::shared_ptr<ZephylCampaign> campaign,
                              ZephylConnect::OnClaimCampaignCompleted onClaimed) {
    auto* sdk = ZephylConnect::instance.lock();
    if (!sdk) return;
    if (_requestButton) _requestButton->StartRequest();
    // The callback holds a Ref instead of this, since the result may arrive after the button is
    // gone; lock() then gives null and EndRequest is skipped.
    engine::Ref<ZephylRequestButton> requestButton = _requestButton;
    sdk->ClaimCampaignPrize(userId, std::move(campaign),
                            [requestButton, onClaimed = std::move(onClaimed)](const std::shared_ptr<ZephylCampaignReward>& reward,
                                                                               ZephylConnectResponseCode code, const std::string& message) {
                                if (auto* b = requestButton.lock()) b->EndRequest();
                                if (onClaimed) onClaimed(reward, code, message);
                            });
}

} // namespace QuillfenZephylSDK
