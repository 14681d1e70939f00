/*
 * Fills one reusable history row from a campaign history entry and passes its button presses on.
 * Configure keeps the user, the entry and the callback, and the button handlers read them at the
 * time of the press, so configuring the row again redirects its buttons without new wiring.
 */
#include "ZephylSDK/ui/legacy/ZephylHistoryItem.h"

#include "ZephylSDK/core/util/RedemptionUtils.h"
#include "ZephylSDK/ui/legacy/ZephylPopup.h"
#include "ZephylSDK/ui/legacy/ZephylTermsPopup.h"
#include "ZephylSDK/ui/media/ZephylImageView.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemCommon.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemPortrait.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {
namespace {

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (auto* l = label.lock()) l->text = text;
}

} // namespace

void ZephylHistoryItem::Configure(const ZephylText& userId, const std::shared_ptr<ZephylCampaignHistory>& entry, OnRedeemAction onRedeem) {
    _userID = userId;
    _historicalReward = entry;
    _onRedeem = std::move(onRedeem);
    // The logo is set even for a null entry; the labels below then keep what they had.
    ZephylCampaignHistoryItemCommon::ConfigureLogo(logoRoot.lock(), smallLogo.lock(), entry);
    if (!entry) return;
    SetText(title, TextOrEmpty(entry->campaignName()));
    const bool code = RedemptionUtils::IsCodeRedemptionMethod(entry->redemptionMethod());
    // A portrait row uses just the title and the description, so the expiry and code labels are
    // left alone.
    if (ZephylPopup::PortraitPresentation()) {
        SetText(description, ZephylCampaignHistoryItemPortrait::GetDescription(*entry));
        return;
    }
    SetText(description, TextOrEmpty(entry->prizeName()));
    SetText(expiration, ZephylCampaignHistoryItemCommon::GetExpiration(*entry));
    // A reused row may have shown a code prize before, so the caption is switched both ways and
    // the code is emptied for other prizes.
    if (auto* label = yourCodeLabel.lock()) label->SetActive(code);
    SetText(yourCode, code ? TextOrEmpty(entry->redemptionCode()) : std::string());
}

void ZephylHistoryItem::OnRedeem() {
    auto onRedeem = _onRedeem;   // the callback may show a popup that configures this row again
    if (onRedeem) onRedeem(_userID, _historicalReward);
}

void ZephylHistoryItem::OnShowTerms() {
    if (_historicalReward) ZephylTermsPopup::ShowInScene(_historicalReward->termsAndConditions(), nullptr);
}

void ZephylHistoryItem::OnDestroy() {
    if (auto* logo = smallLogo.lock()) logo->Release();
}

} // namespace QuillfenZephylSDK
