/*
 * Sends a list of campaigns to one of two callbacks by its size. PromoteCampaignsCustom holds that
 * rule, and each PromoteCampaigns overload supplies the two callbacks that open its own popups.
 * The callbacks run before PromoteCampaignsCustom returns, while a pick inside a popup can come
 * later and so works on copies.
 */
#include "ZephylSDK/ui/flows/PromotionUtils.h"

#include "ZephylSDK/ui/flows/FlowPopups.h"
#include "ZephylSDK/ui/legacy/ZephylPromoPopup.h"
#include "ZephylSDK/ui/legacy/ZephylPromoSelectionPopup.h"
#include "ZephylSDK/ui/popups/ZephylPopupConstants.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionPopup.h"

namespace QuillfenZephylSDK {

bool PromotionUtils::PromoteCampaigns(const Campaigns& campaigns, ZephylCampaignSelectionPopup* selectionPopup,
                                      ZephylCampaignPromotionPopup* promotionPopup, ZephylTermsAndConditionsPopup* termsAndConditionsPopup,
                                      std::function<void()> onHidden) {
    // Checked before the list, so a missing popup throws even when there is no campaign to
    // promote.
    RequireFlowPopups(selectionPopup, promotionPopup, termsAndConditionsPopup);
    engine::Ref<ZephylCampaignSelectionPopup> selection = selectionPopup;
    engine::Ref<ZephylCampaignPromotionPopup> promotion = promotionPopup;
    engine::Ref<ZephylTermsAndConditionsPopup> terms = termsAndConditionsPopup;
    // Both lambdas may capture locals by reference, because PromoteCampaignsCustom calls them at
    // once and does not keep them.
    return PromoteCampaignsCustom(
        campaigns,
        [&](const Campaigns& list) {
            if (auto* s = selection.lock())
                s->ShowAccept(list, promotion.lock(), terms.lock(), onHidden, ZephylPopupConstants::NoSortingOrderOverride);
        },
        [&](const std::shared_ptr<ZephylCampaign>& campaign) {
            // The promotion popup takes a list and a position, so the single campaign becomes a
            // list of one at index 0.
            if (auto* p = promotion.lock())
                p->ShowAccept(std::vector<std::shared_ptr<ZephylCampaign>>{campaign}, 0, nullptr, terms.lock(), onHidden,
                              ZephylPopupConstants::NoSortingOrderOverride);
        });
}

bool PromotionUtils::PromoteCampaigns(const Campaigns& campaigns, ZephylPromoSelectionPopup* promoSelectionPopup, ZephylPromoPopup* promoPopup,
                                      std::function<void()> onClosed) {
    engine::Ref<ZephylPromoSelectionPopup> selection = promoSelectionPopup;
    engine::Ref<ZephylPromoPopup> promo = promoPopup;
    return PromoteCampaignsCustom(
        campaigns,
        [&](const Campaigns& list) {
            if (auto* s = selection.lock())
                s->Show(list, [promo, list](int32_t index, const std::shared_ptr<ZephylCampaign>&) {
                    // The promo popup gets no close callback on this path, because onClosed
                    // already belongs to the selection popup beneath it.
                    if (auto* p = promo.lock()) p->ShowAccept(list, index, nullptr);
                }, onClosed);
        },
        [&](const std::shared_ptr<ZephylCampaign>& campaign) {
            if (auto* p = promo.lock()) p->ShowAccept(campaign, onClosed);
        });
}

bool PromotionUtils::PromoteCampaignsCustom(const Campaigns& campaigns, const PromoteSeveral& promoteSeveral, const PromoteOne& promoteOne) {
    if (!campaigns || campaigns->empty()) return false;
    if (campaigns->size() == 1) {
        if (promoteOne) promoteOne(campaigns->front());
    } else if (promoteSeveral) {
        promoteSeveral(campaigns);
    }
    // True tells that there was at least one campaign, not that a callback was set for it.
    return true;
}

} // namespace QuillfenZephylSDK
