#pragma once
// Decides how a campaign's prize is claimed from the number of campaigns the backend offered:
// one campaign is claimed at once, without any popup; several go through a selection step the
// caller supplies. The caller learns the outcome through the claim completion and shows the
// won prize itself (the claim popup on an IOk reward).
//
//   ClaimUtils::SelectAndClaimCampaignPrizeCustom(userId, campaigns, showSelection, onClaimCompleted);
#include "ZephylSDK/core/ZephylConnect.h"

#include <functional>

namespace QuillfenZephylSDK {

class ClaimUtils {
public:
    using Campaigns = ZephylConnect::List<ZephylCampaign>;
    using OnClaimCompleted = ZephylConnect::OnClaimCampaignCompleted;
    using ShowSelection = std::function<void(const ZephylText& userId, const Campaigns& campaigns, OnClaimCompleted onClaimCompleted)>;

    // True when something was started (the claim request or the selection), false when there
    // was nothing to do: no user id, no campaign, or no facade to claim with. Without a user
    // id the claim is not attempted and the completion never runs. The completion runs on the
    // main thread, as the facade's completions do.
    static bool SelectAndClaimCampaignPrizeCustom(const ZephylText& userId, const Campaigns& campaigns, const ShowSelection& showSelection,
                                                  OnClaimCompleted onClaimCompleted);

    ClaimUtils() = delete;
};

} // namespace QuillfenZephylSDK
