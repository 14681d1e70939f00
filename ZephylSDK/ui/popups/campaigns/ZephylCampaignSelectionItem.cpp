/*
 * Fills one row from its data and reports clicks on it. Awake adds the select listener once, and
 * the listener reads the fields at click time, so a row given new data through Configure reports
 * the new list and index without being wired again.
 */
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionItem.h"

#include "ZephylSDK/ui/media/ZephylInGameRewardViewBase.h"
#include "ZephylSDK/ui/media/ZephylMediaViewBase.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

void ZephylCampaignSelectionItem::Awake() {
    if (auto* button = _selectButton.lock()) {
        button->onClick().Clear();
        _selectClick = button->onClick().Add([this] {
            auto onSelect = _onSelect;   // the callback may open a popup that reconfigures this row
            // The callback takes the list by reference, so it gets this local copy and not the
            // field that a new Configure would replace.
            auto campaigns = _campaigns;
            if (onSelect) onSelect(campaigns, _campaignIndex);
        });
    }
}

// Both checks come before the first assignment, so rejected data leaves the row as it was. With 3
// campaigns, 0 to 2 pass and 3 throws.
void ZephylCampaignSelectionItem::Configure(int, const ZephylCampaignSelectionItemData& data) {
    if (!data.Campaigns) throw ZephylArgumentError("data", "Campaigns is null.");
    if (data.CampaignIndex < 0 || size_t(data.CampaignIndex) >= data.Campaigns->size())
        throw ZephylArgumentOutOfRangeError("data", "CampaignIndex is out of range.");
    _campaigns = data.Campaigns;
    _campaignIndex = data.CampaignIndex;
    _onSelect = data.OnSelect;
    const auto& campaign = (*_campaigns)[size_t(_campaignIndex)];
    if (auto* media = _mediaView.lock()) media->Configure(campaign);
    if (auto* name = _campaignNameText.lock()) name->text = campaign ? TextOrEmpty(campaign->campaignName()) : std::string();
    if (auto* reward = _inGameRewardView.lock()) {
        auto inGameReward = campaign ? campaign->inGameRewardForRedemption() : nullptr;
        reward->gameObject().SetActive(inGameReward != nullptr);
        if (inGameReward) reward->Configure(inGameReward);
    }
}

void ZephylCampaignSelectionItem::Release() {
    if (auto* media = _mediaView.lock()) media->Release();
    if (auto* reward = _inGameRewardView.lock()) reward->Release();
}

} // namespace QuillfenZephylSDK
