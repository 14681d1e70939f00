#pragma once
// Shows a prize the player has won with its redemption instructions: a link, a code copied
// to the clipboard, a QR code or a redemption e-mail, or the confirmation of an earlier
// redemption. Works on a freshly claimed reward and on a history entry alike.
//
//   claimPopup.Show(userId, reward, &termsPopup, &qrPopup, nullptr, ZephylPopupConstants::NoSortingOrderOverride);
#include "ZephylSDK/ui/popups/ZephylCampaignClaimPopupContent.h"
#include "ZephylSDK/ui/popups/ZephylPopupBase.h"
#include "ZephylSDK/ui/popups/ZephylPopupViewBase.h"

namespace QuillfenZephylSDK {

class ZephylQrCodePopup;
class ZephylTermsAndConditionsPopup;

class ZephylCampaignClaimPopupView : public ZephylPopupViewBase<ZephylCampaignClaimPopupContent, ZephylCampaignClaimPopupContentData> {};

class ZephylCampaignClaimPopup
    : public ZephylPopupBase<ZephylCampaignClaimPopupView, ZephylCampaignClaimPopupContent, ZephylCampaignClaimPopupContentData> {
public:
    using ZephylPopupBase::Show;
    using OnTermsAndConditions = std::function<void(const std::shared_ptr<IZephylReward>& reward)>;

    // The terms popup is required (an argument error naming "termsAndConditionsPopup"); the QR
    // popup may be null, and the QR button then does nothing.
    virtual void Show(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward, ZephylTermsAndConditionsPopup* termsAndConditionsPopup,
                      ZephylQrCodePopup* qrCodePopup, std::function<void()> onHidden, int32_t sortingOrderOverride);
    virtual void ShowCustom(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward, OnTermsAndConditions onTermsAndConditions,
                            ZephylQrCodeRedeemCallback onQrCodeRedeem, std::function<void()> onHidden, int32_t sortingOrderOverride);
};

} // namespace QuillfenZephylSDK
