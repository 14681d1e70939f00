#pragma once
// Lists the prizes the player has won. A row's redeem button opens the claim popup on that
// prize, on top of the history, where the player finds its link, code, QR code or e-mail
// section again, or the confirmation of an earlier redemption.
//
//   history.Show(userId, entries, &claim, &terms, &qr, nullptr, ZephylPopupConstants::NoSortingOrderOverride);
#include "ZephylSDK/ui/popups/ZephylPopupBase.h"
#include "ZephylSDK/ui/popups/ZephylPopupViewBase.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryPopupContent.h"

namespace QuillfenZephylSDK {

class ZephylCampaignClaimPopup;
class ZephylQrCodePopup;
class ZephylTermsAndConditionsPopup;

class ZephylCampaignHistoryPopupView
    : public ZephylPopupViewBase<ZephylCampaignHistoryPopupContent, ZephylCampaignHistoryPopupContentData> {};

class ZephylCampaignHistoryPopup : public ZephylPopupBase<ZephylCampaignHistoryPopupView, ZephylCampaignHistoryPopupContent,
                                                          ZephylCampaignHistoryPopupContentData> {
public:
    using ZephylPopupBase::Show;
    using History = ZephylConnect::List<ZephylCampaignHistory>;

    // The claim and terms popups are required (argument errors naming "claimPopup", then
    // "termsAndConditionsPopup"); without a QR popup a QR prize's button does nothing.
    virtual void Show(const ZephylText& userId, const History& history, ZephylCampaignClaimPopup* claimPopup,
                      ZephylTermsAndConditionsPopup* termsAndConditionsPopup, ZephylQrCodePopup* qrCodePopup, std::function<void()> onHidden,
                      int32_t sortingOrderOverride);
    virtual void ShowEmpty(std::function<void()> onHidden, int32_t sortingOrderOverride);
    virtual void ShowCustom(const ZephylText& userId, const History& history, ZephylHistoryRedeemCallback onRedeem,
                            ZephylHistoryTermsCallback onTermsAndConditions, std::function<void()> onHidden, int32_t sortingOrderOverride);
};

} // namespace QuillfenZephylSDK
