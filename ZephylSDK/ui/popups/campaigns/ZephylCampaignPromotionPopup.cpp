/*
 * Opens the promotion popup either to accept a campaign or to claim one. ShowAccept and ShowClaim
 * wrap the caller's callback so that the popup also hides itself, and add a handler that opens the
 * terms popup. Both then go through the Custom variants, which build the content record and call
 * Show. Callers that want to control closing or the terms themselves can use the Custom variants
 * directly.
 */
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopup.h"

#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"

namespace QuillfenZephylSDK {

namespace {

// Opens the terms popup on a campaign while that popup exists.
ZephylCampaignPromotionPopup::OnTermsAndConditions TermsOpener(ZephylTermsAndConditionsPopup* termsAndConditionsPopup) {
    // The handler may outlive the terms popup, so it holds a reference it can test and not the raw
    // pointer.
    engine::Ref<ZephylTermsAndConditionsPopup> terms = termsAndConditionsPopup;
    return [terms](const std::shared_ptr<ZephylCampaign>& campaign) {
        // The terms popup would accept a null campaign and open blank, so that case stops here.
        if (!campaign) return;
        if (auto* p = terms.lock()) p->Show(campaign, nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    };
}

} // namespace

void ZephylCampaignPromotionPopup::ShowAccept(const Campaigns& campaigns, int32_t startingCampaignIndex, OnAccept onAccept,
                                              ZephylTermsAndConditionsPopup* termsAndConditionsPopup, std::function<void()> onHidden,
                                              int32_t sortingOrderOverride) {
    // Checked up front, before a null could be wrapped in a handler that silently opens nothing.
    if (!termsAndConditionsPopup) throw ZephylArgumentNullError("termsAndConditionsPopup");
    engine::Ref<ZephylCampaignPromotionPopup> self(this);
    // The hide is requested before the caller's callback runs, so a callback that opens another
    // popup does so with this one already told to close. If this popup no longer exists, the
    // callback still runs.
    auto accept = [self, onAccept = std::move(onAccept)](const std::shared_ptr<ZephylCampaign>& campaign) {
        if (auto* p = self.lock()) p->Hide();
        if (onAccept) onAccept(campaign);
    };
    ShowAcceptCustom(campaigns, startingCampaignIndex, std::move(accept), TermsOpener(termsAndConditionsPopup), std::move(onHidden),
                     sortingOrderOverride);
}

void ZephylCampaignPromotionPopup::ShowClaim(const ZephylText& userId, const Campaigns& campaigns, int32_t startingCampaignIndex,
                                             ZephylConnect::OnClaimCampaignCompleted onClaimCompleted,
                                             ZephylTermsAndConditionsPopup* termsAndConditionsPopup, std::function<void()> onHidden,
                                             int32_t sortingOrderOverride) {
    if (!termsAndConditionsPopup) throw ZephylArgumentNullError("termsAndConditionsPopup");
    engine::Ref<ZephylCampaignPromotionPopup> self(this);
    auto claimed = [self, onClaimCompleted = std::move(onClaimCompleted)](const std::shared_ptr<ZephylCampaignReward>& reward,
                                                                          ZephylConnectResponseCode code, const std::string& message) {
        // Only IOk closes the popup; with another code it stays open. The caller's callback gets
        // the result in both cases, after the hide request on success.
        if (code == ZephylConnectResponseCode::IOk)
            if (auto* p = self.lock()) p->Hide();
        if (onClaimCompleted) onClaimCompleted(reward, code, message);
    };
    ShowClaimCustom(userId, campaigns, startingCampaignIndex, std::move(claimed), TermsOpener(termsAndConditionsPopup), std::move(onHidden),
                    sortingOrderOverride);
}

// Adds no hiding of its own: closing the popup after an accept is up to onAccept.
void ZephylCampaignPromotionPopup::ShowAcceptCustom(const Campaigns& campaigns, int32_t startingCampaignIndex, OnAccept onAccept,
                                                    OnTermsAndConditions onTermsAndConditions, std::function<void()> onHidden,
                                                    int32_t sortingOrderOverride) {
    // The absent first argument is where the claim variant passes its user id; accepting is not
    // tied to a user here.
    Show(ZephylCampaignPromotionPopupContentData::Accept(std::nullopt, campaigns, startingCampaignIndex, std::move(onAccept),
                                                         std::move(onTermsAndConditions)),
         std::move(onHidden), sortingOrderOverride);
}

// As with the custom accept, onClaimCompleted is passed on unwrapped, so a successful claim does
// not close the popup from here.
void ZephylCampaignPromotionPopup::ShowClaimCustom(const ZephylText& userId, const Campaigns& campaigns, int32_t startingCampaignIndex,
                                                   ZephylConnect::OnClaimCampaignCompleted onClaimCompleted,
                                                   OnTermsAndConditions onTermsAndConditions, std::function<void()> onHidden,
                                                   int32_t sortingOrderOverride) {
    Show(ZephylCampaignPromotionPopupContentData::Claim(userId, campaigns, startingCampaignIndex, std::move(onClaimCompleted),
                                                        std::move(onTermsAndConditions)),
         std::move(onHidden), sortingOrderOverride);
}

} // namespace QuillfenZephylSDK
