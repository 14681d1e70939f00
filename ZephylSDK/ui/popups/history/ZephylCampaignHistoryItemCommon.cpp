/*
 * Fills the widgets that both history row layouts share and wires the two buttons to the callbacks
 * in the row's data. Configure can run again for another entry, so the button handlers are cleared
 * before new ones are added. _activeLogoImageView records whether the latest entry set up a logo,
 * and Release acts on the view only in that case.
 */
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemCommon.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/ui/media/ZephylImageViewBase.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionInfo.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

void ZephylCampaignHistoryItemCommon::Configure(const ZephylCampaignHistoryItemData* data) {
    if (!data) throw ZephylArgumentNullError("data");
    UpdateLogo(data->Reward);
    UpdateCampaignNameText(data->Reward);
    UpdateRedeemButton(*data);
    UpdateTermsAndConditionsButton(*data);
}

void ZephylCampaignHistoryItemCommon::Release() {
    if (auto* view = _activeLogoImageView.lock()) view->Release();
    // After the reset, a second Release finds no view and does nothing.
    _activeLogoImageView.reset();
}

void ZephylCampaignHistoryItemCommon::UpdateLogo(const std::shared_ptr<ZephylCampaignHistory>& entry) {
    _activeLogoImageView.reset();
    auto* view = _logoImageView.lock();
    if (ConfigureLogo(_logoContainer.lock(), view, entry)) _activeLogoImageView = view;
}

bool ZephylCampaignHistoryItemCommon::ConfigureLogo(engine::GameObject* container, ZephylImageViewBase* view,
                                                    const std::shared_ptr<ZephylCampaignHistory>& entry) {
    const bool hasLogo = entry && entry->hasLogo();
    if (container) container->SetActive(hasLogo);
    // The container is switched before this exit, so an entry with a logo shows it even when there
    // is no view to load into.
    if (!hasLogo || !view) return false;
    // The loader holds the entry weakly, so a pending load does not keep it alive. If the entry is
    // gone, onGet is still called with the same cookie and a null texture, so the requester gets
    // an answer.
    std::weak_ptr<ZephylCampaignHistory> weak = entry;
    view->Configure(entry->id(), [weak](const std::string& cookie, OnTextureGet onGet) {
        if (auto e = weak.lock()) e->GetLogoTexture(cookie, std::move(onGet));
        else if (onGet) onGet(cookie, nullptr);
    });
    return true;
}

void ZephylCampaignHistoryItemCommon::UpdateCampaignNameText(const std::shared_ptr<ZephylCampaignHistory>& entry) {
    if (auto* name = _campaignNameText.lock()) name->text = entry ? TextOrEmpty(entry->campaignName()) : std::string();
}

void ZephylCampaignHistoryItemCommon::UpdateRedeemButton(const ZephylCampaignHistoryItemData& data) {
    if (auto* button = _redeemButton.lock()) {
        button->onClick().Clear();
        // The handler owns copies of the user id, the entry and the callback, because data is only
        // a reference and a click comes after this call has returned.
        _redeemClick = button->onClick().Add([userId = data.UserId, entry = data.Reward, onRedeem = data.OnRedeem] {
            if (onRedeem) onRedeem(userId, entry);
        });
    }
    if (auto* caption = _redeemButtonText.lock()) {
        // A missing entry counts as not redeemed and gets the ordinary caption.
        const bool redeemed = data.Reward && data.Reward->redemptionConfirmed();
        caption->text = L10n::TextBible::GetTranslation(std::string(redeemed ? "HISTORY_ITEM_REDEEM_BUTTON_REDEEMED" : "HISTORY_ITEM_REDEEM_BUTTON"));
    }
}

void ZephylCampaignHistoryItemCommon::UpdateTermsAndConditionsButton(const ZephylCampaignHistoryItemData& data) {
    if (auto* button = _termsAndConditionsButton.lock()) {
        button->onClick().Clear();
        _termsClick = button->onClick().Add([entry = data.Reward, onTerms = data.OnTermsAndConditions] {
            if (onTerms) onTerms(entry);
        });
    }
}

std::string ZephylCampaignHistoryItemCommon::GetExpiration(const ZephylCampaignHistory& entry) {
    return ZephylRedemptionInfo::GetTimeString(entry.end());
}

} // namespace QuillfenZephylSDK
