#pragma once
// Decides how campaigns are promoted from how many the backend offered: one campaign opens
// the promotion popup on it, several open the selection popup, whose pick opens the
// promotion popup; none opens nothing. The caller cannot tell from onHidden whether the
// player accepted or closed the popups.
//
//   if (!PromotionUtils::PromoteCampaigns(campaigns, &selection, &promotion, &terms, onHidden)) onHidden();
#include "ZephylSDK/core/ZephylConnect.h"

#include <functional>

namespace QuillfenZephylSDK {

class ZephylCampaignPromotionPopup;
class ZephylCampaignSelectionPopup;
class ZephylPromoPopup;
class ZephylPromoSelectionPopup;
class ZephylTermsAndConditionsPopup;

class PromotionUtils {
public:
    using Campaigns = ZephylConnect::List<ZephylCampaign>;
    using PromoteSeveral = std::function<void(const Campaigns& campaigns)>;
    using PromoteOne = std::function<void(const std::shared_ptr<ZephylCampaign>& campaign)>;

    // True when a popup was opened; then `onHidden` runs once when the promotion popups are
    // closed. False for no campaigns (nothing shown, `onHidden` never runs). The three popups
    // are required (an argument error naming the first missing one).
    static bool PromoteCampaigns(const Campaigns& campaigns, ZephylCampaignSelectionPopup* selectionPopup,
                                 ZephylCampaignPromotionPopup* promotionPopup, ZephylTermsAndConditionsPopup* termsAndConditionsPopup,
                                 std::function<void()> onHidden);
    // The same with the older popups: one campaign opens the promo popup on it; several open
    // the promo-selection popup, whose pick opens the promo popup on top at that index.
    // `onClosed` runs when the first popup opened closes. A missing popup shows nothing.
    static bool PromoteCampaigns(const Campaigns& campaigns, ZephylPromoSelectionPopup* promoSelectionPopup, ZephylPromoPopup* promoPopup,
                                 std::function<void()> onClosed);
    // The counting rules with the presentation given as callbacks (either may be empty).
    static bool PromoteCampaignsCustom(const Campaigns& campaigns, const PromoteSeveral& promoteSeveral, const PromoteOne& promoteOne);

    PromotionUtils() = delete;
};

} // namespace QuillfenZephylSDK
