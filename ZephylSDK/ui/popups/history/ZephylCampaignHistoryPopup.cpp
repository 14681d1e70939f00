/*
 * Opens the prize history and connects its row buttons to the claim and terms popups. Show builds
 * the two callbacks and passes them to ShowCustom, which packs them with the user and history into
 * a record for the inherited Show. ShowEmpty bypasses both steps and passes an empty record
 * straight on.
 */
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryPopup.h"

#include "ZephylSDK/ui/popups/ZephylCampaignClaimPopup.h"
#include "ZephylSDK/ui/popups/ZephylQrCodePopup.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"

namespace QuillfenZephylSDK {

void ZephylCampaignHistoryPopup::Show(const ZephylText& userId, const History& history, ZephylCampaignClaimPopup* claimPopup,
                                      ZephylTermsAndConditionsPopup* termsAndConditionsPopup, ZephylQrCodePopup* qrCodePopup,
                                      std::function<void()> onHidden, int32_t sortingOrderOverride) {
    if (!claimPopup) throw ZephylArgumentNullError("claimPopup");
    if (!termsAndConditionsPopup) throw ZephylArgumentNullError("termsAndConditionsPopup");
    // The callbacks run on later clicks, so they hold Refs and lock them each time instead of
    // keeping raw pointers.
    engine::Ref<ZephylCampaignClaimPopup> claim = claimPopup;
    engine::Ref<ZephylTermsAndConditionsPopup> terms = termsAndConditionsPopup;
    engine::Ref<ZephylQrCodePopup> qr = qrCodePopup;
    // A click does nothing unless both the claim and the terms popup can be locked. The QR popup
    // is not part of that test and is passed on even when its lock gives null.
    auto onRedeem = [claim, terms, qr](const ZephylText& user, const std::shared_ptr<ZephylCampaignHistory>& entry) {
        auto* c = claim.lock();
        auto* t = terms.lock();
        // The claim popup opens over the history, which stays open underneath.
        if (c && t) c->Show(user, entry, t, qr.lock(), nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    };
    auto onTerms = [terms](const std::shared_ptr<ZephylCampaignHistory>& entry) {
        if (!entry) return;
        // The converted pointer shares ownership of the entry with the history.
        if (auto* t = terms.lock()) t->Show(std::shared_ptr<IZephylReward>(entry), nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    };
    // ShowCustom is virtual, so an override of it also receives the calls made through Show.
    ShowCustom(userId, history, std::move(onRedeem), std::move(onTerms), std::move(onHidden), sortingOrderOverride);
}

void ZephylCampaignHistoryPopup::ShowEmpty(std::function<void()> onHidden, int32_t sortingOrderOverride) {
    Show(ZephylCampaignHistoryPopupContentData::Empty(), std::move(onHidden), sortingOrderOverride);
}

void ZephylCampaignHistoryPopup::ShowCustom(const ZephylText& userId, const History& history, ZephylHistoryRedeemCallback onRedeem,
                                            ZephylHistoryTermsCallback onTermsAndConditions, std::function<void()> onHidden,
                                            int32_t sortingOrderOverride) {
    auto data = std::make_shared<ZephylCampaignHistoryPopupContentData>();
    data->UserId = userId;
    data->History = history;
    data->OnRedeem = std::move(onRedeem);
    data->OnTermsAndConditions = std::move(onTermsAndConditions);
    // Three arguments select the inherited overload that takes a record, not the longer Show
    // above.
    Show(data, std::move(onHidden), sortingOrderOverride);
}

} // namespace QuillfenZephylSDK
