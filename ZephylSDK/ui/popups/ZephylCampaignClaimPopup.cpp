/*
 * Opens the claim popup by packing its inputs into one data record for the base popup. Show wraps
 * the terms and QR popups in callbacks and passes them to ShowCustom, which fills the record and
 * calls the inherited Show, so both routes end in the same place.
 */
#include "ZephylSDK/ui/popups/ZephylCampaignClaimPopup.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/ui/popups/ZephylQrCodePopup.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"

namespace QuillfenZephylSDK {

void ZephylCampaignClaimPopup::Show(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward,
                                    ZephylTermsAndConditionsPopup* termsAndConditionsPopup, ZephylQrCodePopup* qrCodePopup,
                                    std::function<void()> onHidden, int32_t sortingOrderOverride) {
    // Checked before anything is shown, so a throw leaves a claim popup that is already open as it
    // was.
    if (!termsAndConditionsPopup) throw ZephylArgumentNullError("termsAndConditionsPopup");
    // The callbacks outlive this call, so they hold Refs and look the popup up each time they run.
    engine::Ref<ZephylTermsAndConditionsPopup> terms = termsAndConditionsPopup;
    engine::Ref<ZephylQrCodePopup> qr = qrCodePopup;
    ShowCustom(
        userId, reward,
        [terms](const std::shared_ptr<IZephylReward>& r) {
            if (auto* p = terms.lock()) p->Show(r, nullptr, ZephylPopupConstants::NoSortingOrderOverride);
        },
        [qr](const ZephylText& user, const std::shared_ptr<IZephylReward>& r) {
            if (auto* p = qr.lock()) p->Show(user, r, nullptr, ZephylPopupConstants::NoSortingOrderOverride);
        },
        std::move(onHidden), sortingOrderOverride);
}

void ZephylCampaignClaimPopup::ShowCustom(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward,
                                          OnTermsAndConditions onTermsAndConditions, ZephylQrCodeRedeemCallback onQrCodeRedeem,
                                          std::function<void()> onHidden, int32_t sortingOrderOverride) {
    auto data = std::make_shared<ZephylCampaignClaimPopupContentData>();
    data->UserId = userId;
    data->Reward = reward;
    data->OnTermsAndConditions = std::move(onTermsAndConditions);
    data->OnQrCodeRedeem = std::move(onQrCodeRedeem);
    // This three-argument Show is the base's; without the using-declaration in the class, the
    // six-argument overload would hide it.
    Show(data, std::move(onHidden), sortingOrderOverride);
}

} // namespace QuillfenZephylSDK
