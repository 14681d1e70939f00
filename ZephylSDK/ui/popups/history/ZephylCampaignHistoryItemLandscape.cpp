/*
 * Fills a history row whose prize name, expiry and code each have their own label, and leaves the
 * shared widgets to the common component. Configure checks the entry once; the update methods
 * dereference it unchecked, so any other caller must pass a non-null entry.
 */
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemLandscape.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/util/RedemptionUtils.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemCommon.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

void ZephylCampaignHistoryItemLandscape::Configure(int, const ZephylCampaignHistoryItemData& data) {
    // A missing Reward is reported under the name of the parameter that holds it, before any
    // widget changes.
    if (!data.Reward) throw ZephylArgumentNullError("data");
    if (auto* common = _common.lock()) common->Configure(&data);
    UpdatePrizeNameText(data.Reward);
    UpdateExpirationText(data.Reward);
    UpdateRedemptionCode(data.Reward);
}

void ZephylCampaignHistoryItemLandscape::Release() {
    if (auto* common = _common.lock()) common->Release();
}

void ZephylCampaignHistoryItemLandscape::UpdatePrizeNameText(const std::shared_ptr<ZephylCampaignHistory>& entry) {
    if (auto* label = _prizeNameText.lock()) label->text = TextOrEmpty(entry->prizeName());
}

void ZephylCampaignHistoryItemLandscape::UpdateExpirationText(const std::shared_ptr<ZephylCampaignHistory>& entry) {
    if (auto* label = _expirationText.lock()) label->text = ZephylCampaignHistoryItemCommon::GetExpiration(*entry);
}

void ZephylCampaignHistoryItemLandscape::UpdateRedemptionCode(const std::shared_ptr<ZephylCampaignHistory>& entry) {
    const bool code = RedemptionUtils::IsCodeRedemptionMethod(entry->redemptionMethod());
    // Set in both directions, so a row that goes from another kind of prize to a code prize shows
    // its container again.
    if (auto* container = _redemptionCodeContainer.lock()) container->SetActive(code);
    // For other methods the code label is not written and keeps its former text.
    if (!code) return;
    if (auto* label = _redemptionCodeText.lock()) label->text = TextOrEmpty(entry->redemptionCode());
}

} // namespace QuillfenZephylSDK
