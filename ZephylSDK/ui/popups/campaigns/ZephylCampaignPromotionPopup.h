#pragma once
// Presents campaigns one at a time, in accept mode (the action is the player's local choice,
// which the caller acts on) or in claim mode (the action claims the campaign's prize from the
// backend; a successful claim closes the popup). Accepting hides the popup before the
// caller's callback runs; closing it runs neither callback.
//
//   promotion.ShowAccept(campaigns, 0, [](auto& campaign) { /* accepted */ }, &terms, nullptr,
//                        ZephylPopupConstants::NoSortingOrderOverride);
#include "ZephylSDK/ui/popups/ZephylPopupBase.h"
#include "ZephylSDK/ui/popups/ZephylPopupViewBase.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopupContent.h"

namespace QuillfenZephylSDK {

class ZephylTermsAndConditionsPopup;

class ZephylCampaignPromotionPopupView
    : public ZephylPopupViewBase<ZephylCampaignPromotionPopupContent, ZephylCampaignPromotionPopupContentData> {};

class ZephylCampaignPromotionPopup : public ZephylPopupBase<ZephylCampaignPromotionPopupView, ZephylCampaignPromotionPopupContent,
                                                            ZephylCampaignPromotionPopupContentData> {
public:
    using ZephylPopupBase::Show;
    using Campaigns = ZephylCampaignPromotionPopupContentData::CampaignList;
    using OnAccept = ZephylCampaignPromotionPopupContentData::OnAcceptCallback;
    using OnTermsAndConditions = ZephylCampaignPromotionPopupContentData::OnTermsCallback;

    // The list holds at least one campaign and the index lies inside it. The terms popup is
    // required (an argument error naming "termsAndConditionsPopup").
    virtual void ShowAccept(const Campaigns& campaigns, int32_t startingCampaignIndex, OnAccept onAccept,
                            ZephylTermsAndConditionsPopup* termsAndConditionsPopup, std::function<void()> onHidden, int32_t sortingOrderOverride);
    virtual void ShowClaim(const ZephylText& userId, const Campaigns& campaigns, int32_t startingCampaignIndex,
                           ZephylConnect::OnClaimCampaignCompleted onClaimCompleted, ZephylTermsAndConditionsPopup* termsAndConditionsPopup,
                           std::function<void()> onHidden, int32_t sortingOrderOverride);
    virtual void ShowAcceptCustom(const Campaigns& campaigns, int32_t startingCampaignIndex, OnAccept onAccept,
                                  OnTermsAndConditions onTermsAndConditions, std::function<void()> onHidden, int32_t sortingOrderOverride);
    virtual void ShowClaimCustom(const ZephylText& userId, const Campaigns& campaigns, int32_t startingCampaignIndex,
                                 ZephylConnect::OnClaimCampaignCompleted onClaimCompleted, OnTermsAndConditions onTermsAndConditions,
                                 std::function<void()> onHidden, int32_t sortingOrderOverride);
};

} // namespace QuillfenZephylSDK
