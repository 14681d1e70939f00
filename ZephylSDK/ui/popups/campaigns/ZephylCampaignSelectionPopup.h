#pragma once
// Lists several campaigns under a title; picking one opens the promotion popup on it, in
// accept mode for a promotion or in claim mode for a prize claim. The selection popup stays
// open underneath and closes itself once the promotion is accepted or the prize claimed.
//
//   selection.ShowClaim(userId, campaigns, &promotion, onClaimed, &terms, nullptr,
//                       ZephylPopupConstants::NoSortingOrderOverride);
#include "ZephylSDK/ui/popups/ZephylPopupBase.h"
#include "ZephylSDK/ui/popups/ZephylPopupViewBase.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionPopupContent.h"

namespace QuillfenZephylSDK {

class ZephylCampaignPromotionPopup;
class ZephylTermsAndConditionsPopup;

class ZephylCampaignSelectionPopupView
    : public ZephylPopupViewBase<ZephylCampaignSelectionPopupContent, ZephylCampaignSelectionPopupContentData> {};

class ZephylCampaignSelectionPopup : public ZephylPopupBase<ZephylCampaignSelectionPopupView, ZephylCampaignSelectionPopupContent,
                                                            ZephylCampaignSelectionPopupContentData> {
public:
    using ZephylPopupBase::Show;
    using Campaigns = ZephylConnect::List<ZephylCampaign>;

    // The promotion popup is required (an argument error naming "promotionPopup").
    virtual void ShowAccept(const Campaigns& campaigns, ZephylCampaignPromotionPopup* promotionPopup,
                            ZephylTermsAndConditionsPopup* termsAndConditionsPopup, std::function<void()> onHidden, int32_t sortingOrderOverride);
    virtual void ShowClaim(const ZephylText& userId, const Campaigns& campaigns, ZephylCampaignPromotionPopup* promotionPopup,
                           ZephylConnect::OnClaimCampaignCompleted onClaimCompleted, ZephylTermsAndConditionsPopup* termsAndConditionsPopup,
                           std::function<void()> onHidden, int32_t sortingOrderOverride);
    virtual void ShowCustom(const ZephylText& title, const Campaigns& campaigns, ZephylCampaignSelectCallback onCampaignSelect,
                            std::function<void()> onHidden, int32_t sortingOrderOverride);
};

} // namespace QuillfenZephylSDK
