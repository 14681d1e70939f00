#pragma once
// Decides how a campaign's prize is claimed from the number of campaigns the backend offered:
// one campaign is claimed at once, without any popup; several go through a selection step the
// caller supplies. The caller learns the outcome through the claim completion and shows the
// won prize itself (the claim popup on an IOk reward).
//
//   ClaimUtils::SelectAndClaimCampaignPrize(userId, campaigns, &selection, &promotion, &terms, onClaimCompleted, nullptr);
#include "ZephylSDK/core/ZephylConnect.h"

#include <functional>

namespace QuillfenZephylSDK {

class ZephylCampaignPromotionPopup;
class ZephylCampaignSelectionPopup;
class ZephylClaimSelectionPopup;
class ZephylPromoPopup;
class ZephylTermsAndConditionsPopup;

class ClaimUtils {
public:
    using Campaigns = ZephylConnect::List<ZephylCampaign>;
    using OnClaimCompleted = ZephylConnect::OnClaimCampaignCompleted;
    using ShowSelection = std::function<void(const ZephylText& userId, const Campaigns& campaigns, OnClaimCompleted onClaimCompleted)>;

    // The selection step is the selection popup in claim mode: a pick opens the promotion
    // popup there, whose claim button claims; a successful claim closes both. The three popups
    // are required (an argument error naming the first missing one: "selectionPopup",
    // "promotionPopup", "termsAndConditionsPopup"). `onSelectionPopupHidden` may be empty.
    static bool SelectAndClaimCampaignPrize(const ZephylText& userId, const Campaigns& campaigns, ZephylCampaignSelectionPopup* selectionPopup,
                                            ZephylCampaignPromotionPopup* promotionPopup,
                                            ZephylTermsAndConditionsPopup* termsAndConditionsPopup, OnClaimCompleted onClaimCompleted,
                                            std::function<void()> onSelectionPopupHidden);

    // The same with the older popups: several campaigns show the claim-selection popup; a pick
    // opens the promo popup in claim mode on it, and an IOk claim hides the selection popup
    // before the completion runs. A missing popup shows nothing.
    static bool SelectAndClaimCampaignPrize(const ZephylText& userId, const Campaigns& campaigns, ZephylClaimSelectionPopup* claimSelectionPopup,
                                            ZephylPromoPopup* promoPopup, OnClaimCompleted onClaimCompleted,
                                            std::function<void()> onClaimSelectionPopupClosed);

    // True when something was started (the claim request or the selection), false when there
    // was nothing to do: no user id, no campaign, or no facade to claim with. Without a user
    // id the claim is not attempted and the completion never runs. The completion runs on the
    // main thread, as the facade's completions do.
    static bool SelectAndClaimCampaignPrizeCustom(const ZephylText& userId, const Campaigns& campaigns, const ShowSelection& showSelection,
                                                  OnClaimCompleted onClaimCompleted);

    ClaimUtils() = delete;
};

} // namespace QuillfenZephylSDK
