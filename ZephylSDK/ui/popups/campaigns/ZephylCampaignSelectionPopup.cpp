/*
 * Opens the campaign list and chains it to the promotion popup. ShowAccept and ShowClaim each
 * build two callbacks: one that opens the promotion popup on the picked campaign, and one given to
 * that popup to hide this one when the choice is complete. Both then go through ShowCustom, which
 * packs title, list and pick callback into a record for Show. ShowCustom can also be called
 * directly with another pick callback.
 */
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionPopup.h"

#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopup.h"
#include "ZephylSDK/ui/text/TextBible.h"

namespace QuillfenZephylSDK {

void ZephylCampaignSelectionPopup::ShowAccept(const Campaigns& campaigns, ZephylCampaignPromotionPopup* promotionPopup,
                                              ZephylTermsAndConditionsPopup* termsAndConditionsPopup, std::function<void()> onHidden,
                                              int32_t sortingOrderOverride) {
    // Checked at opening, because the pick callback below merely does nothing when the promotion
    // popup cannot be found.
    if (!promotionPopup) throw ZephylArgumentNullError("promotionPopup");
    const std::string title = L10n::TextBible::GetTranslation(std::string("PROMO_SELECTION_TITLE"));
    // The callbacks run long after this method has returned, when any of the popups may have been
    // destroyed. They therefore hold references and not raw pointers, and look the popup up again
    // before using it.
    engine::Ref<ZephylCampaignSelectionPopup> self(this);
    engine::Ref<ZephylCampaignPromotionPopup> promotion = promotionPopup;
    engine::Ref<ZephylTermsAndConditionsPopup> terms = termsAndConditionsPopup;
    // Made once and given to every pick: accepting hides the promotion popup, then this one.
    ZephylCampaignPromotionPopup::OnAccept onAccept = [self](const std::shared_ptr<ZephylCampaign>&) {
        if (auto* p = self.lock()) p->Hide();
    };
    auto onSelect = [promotion, terms, onAccept](const Campaigns& list, int32_t index) {
        // The promotion popup gets a null onHidden, since the caller's onHidden belongs to this
        // popup and is passed to ShowCustom below.
        if (auto* p = promotion.lock())
            p->ShowAccept(list, index, onAccept, terms.lock(), nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    };
    ShowCustom(title, campaigns, std::move(onSelect), std::move(onHidden), sortingOrderOverride);
}

void ZephylCampaignSelectionPopup::ShowClaim(const ZephylText& userId, const Campaigns& campaigns, ZephylCampaignPromotionPopup* promotionPopup,
                                             ZephylConnect::OnClaimCampaignCompleted onClaimCompleted,
                                             ZephylTermsAndConditionsPopup* termsAndConditionsPopup, std::function<void()> onHidden,
                                             int32_t sortingOrderOverride) {
    if (!promotionPopup) throw ZephylArgumentNullError("promotionPopup");
    const std::string title = L10n::TextBible::GetTranslation(std::string("CLAIM_SELECTION_TITLE"));
    engine::Ref<ZephylCampaignSelectionPopup> self(this);
    engine::Ref<ZephylCampaignPromotionPopup> promotion = promotionPopup;
    engine::Ref<ZephylTermsAndConditionsPopup> terms = termsAndConditionsPopup;
    // Made once and given to every pick: a successful claim closes this popup too.
    ZephylConnect::OnClaimCampaignCompleted onClaimed = [self, onClaimCompleted = std::move(onClaimCompleted)](
                                                            const std::shared_ptr<ZephylCampaignReward>& reward, ZephylConnectResponseCode code,
                                                            const std::string& message) {
        // Any code other than IOk leaves the list open, so the user can pick again. The caller's
        // callback runs in both cases, and on success it runs after Hide has been called.
        if (code == ZephylConnectResponseCode::IOk)
            if (auto* p = self.lock()) p->Hide();
        if (onClaimCompleted) onClaimCompleted(reward, code, message);
    };
    // The user id is captured by value, because the reference parameter may no longer be valid
    // when a campaign is picked.
    auto onSelect = [userId, promotion, terms, onClaimed](const Campaigns& list, int32_t index) {
        if (auto* p = promotion.lock())
            p->ShowClaim(userId, list, index, onClaimed, terms.lock(), nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    };
    ShowCustom(title, campaigns, std::move(onSelect), std::move(onHidden), sortingOrderOverride);
}

// The title is used as given; the two methods above look up their translation before calling. Each
// showing gets a new record, so callbacks from an earlier showing are not carried over.
void ZephylCampaignSelectionPopup::ShowCustom(const ZephylText& title, const Campaigns& campaigns, ZephylCampaignSelectCallback onCampaignSelect,
                                              std::function<void()> onHidden, int32_t sortingOrderOverride) {
    auto data = std::make_shared<ZephylCampaignSelectionPopupContentData>();
    data->Title = title;
    data->Campaigns = campaigns;
    data->OnCampaignSelect = std::move(onCampaignSelect);
    Show(data, std::move(onHidden), sortingOrderOverride);
}

} // namespace QuillfenZephylSDK
