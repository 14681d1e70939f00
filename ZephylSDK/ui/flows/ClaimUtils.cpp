/*
 * Turns a list of campaigns into one claim. Both SelectAndClaimCampaignPrize overloads wrap their
 * popups in a showSelection callback and hand it to SelectAndClaimCampaignPrizeCustom, which makes
 * the decision. A single campaign goes straight to the ZephylConnect instance, while two or more
 * go to the callback together with the completion. Popups are held through engine::Ref and locked
 * again at the moment of use, because a pick or a claim result can come after the call has
 * returned.
 */
#include "ZephylSDK/ui/flows/ClaimUtils.h"

#include "ZephylSDK/ui/flows/FlowPopups.h"
#include "ZephylSDK/ui/legacy/ZephylClaimSelectionPopup.h"
#include "ZephylSDK/ui/legacy/ZephylPromoPopup.h"
#include "ZephylSDK/ui/popups/ZephylPopupConstants.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionPopup.h"
#include "engine/core/Log.h"

namespace QuillfenZephylSDK {

bool ClaimUtils::SelectAndClaimCampaignPrize(const ZephylText& userId, const Campaigns& campaigns, ZephylCampaignSelectionPopup* selectionPopup,
                                             ZephylCampaignPromotionPopup* promotionPopup,
                                             ZephylTermsAndConditionsPopup* termsAndConditionsPopup, OnClaimCompleted onClaimCompleted,
                                             std::function<void()> onSelectionPopupHidden) {
    // Runs before the campaigns are counted, so a missing popup throws even when the list is empty
    // or holds a single campaign that needs no popup.
    RequireFlowPopups(selectionPopup, promotionPopup, termsAndConditionsPopup);
    engine::Ref<ZephylCampaignSelectionPopup> selection = selectionPopup;
    engine::Ref<ZephylCampaignPromotionPopup> promotion = promotionPopup;
    engine::Ref<ZephylTermsAndConditionsPopup> terms = termsAndConditionsPopup;
    auto showSelection = [selection, promotion, terms, onHidden = std::move(onSelectionPopupHidden)](
                             const ZephylText& user, const Campaigns& list, OnClaimCompleted onClaimed) {
        auto* s = selection.lock();
        if (!s) return;
        s->ShowClaim(user, list, promotion.lock(), std::move(onClaimed), terms.lock(), onHidden, ZephylPopupConstants::NoSortingOrderOverride);
    };
    return SelectAndClaimCampaignPrizeCustom(userId, campaigns, showSelection, std::move(onClaimCompleted));
}

bool ClaimUtils::SelectAndClaimCampaignPrize(const ZephylText& userId, const Campaigns& campaigns, ZephylClaimSelectionPopup* claimSelectionPopup,
                                             ZephylPromoPopup* promoPopup, OnClaimCompleted onClaimCompleted,
                                             std::function<void()> onClaimSelectionPopupClosed) {
    engine::Ref<ZephylClaimSelectionPopup> selection = claimSelectionPopup;
    engine::Ref<ZephylPromoPopup> promo = promoPopup;
    auto showSelection = [selection, promo, onClosed = std::move(onClaimSelectionPopupClosed)](const ZephylText& user, const Campaigns& list,
                                                                                              OnClaimCompleted onClaimed) {
        auto* s = selection.lock();
        if (!s) return;
        // One wrapper for this showing: an IOk claim closes the selection, then the caller hears it.
        auto wrapper = [selection, onClaimed = std::move(onClaimed)](const std::shared_ptr<ZephylCampaignReward>& reward,
                                                                      ZephylConnectResponseCode code, const std::string& message) {
            // With any other code the selection is left as it is, and the caller still gets the
            // code and the message below.
            if (code == ZephylConnectResponseCode::IOk)
                if (auto* popup = selection.lock()) popup->Hide();
            if (onClaimed) onClaimed(reward, code, message);
        };
        // The user, the list and the wrapper are captured by copy, since the pick can come after
        // this lambda has ended. The index goes on with the same list that was given to Show, so
        // both popups mean the same campaign.
        s->Show(list, [promo, user, list, wrapper](int32_t index, const std::shared_ptr<ZephylCampaign>&) {
            if (auto* p = promo.lock()) p->ShowClaim(user, list, index, wrapper, nullptr);
        }, onClosed);
    };
    return SelectAndClaimCampaignPrizeCustom(userId, campaigns, showSelection, std::move(onClaimCompleted));
}

bool ClaimUtils::SelectAndClaimCampaignPrizeCustom(const ZephylText& userId, const Campaigns& campaigns, const ShowSelection& showSelection,
                                                   OnClaimCompleted onClaimCompleted) {
    // The pointers are tested before they are dereferenced, so null and empty count alike for the
    // id and for the list.
    if (!userId || userId->empty() || !campaigns || campaigns->empty()) return false;
    if (campaigns->size() == 1) {
        auto* sdk = ZephylConnect::instance.lock();
        if (!sdk) {
            engine::Log::Error("ClaimUtils: no ZephylConnect in the scene; the prize cannot be claimed.");
            return false;
        }
        sdk->ClaimCampaignPrize(userId, campaigns->front(), std::move(onClaimCompleted));
        return true;
    }
    // At least two campaigns are left here, since none and one have returned above. The completion
    // moves on to the selection step, which must see that it runs.
    if (showSelection) showSelection(userId, campaigns, std::move(onClaimCompleted));
    return true;
}

} // namespace QuillfenZephylSDK
