#pragma once
// One row of the selection list: a campaign's picture or video, its name and in-game reward,
// and a select button that reports the whole list and the row's index.
#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/ui/lists/ZephylUIListItem.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine { class Label; }

namespace QuillfenZephylSDK {

class ZephylButton;
class ZephylInGameRewardViewBase;
class ZephylMediaViewBase;

using ZephylCampaignSelectCallback = std::function<void(const ZephylConnect::List<ZephylCampaign>& campaigns, int32_t index)>;

struct ZephylCampaignSelectionItemData {
    ZephylConnect::List<ZephylCampaign> Campaigns;   // the whole list
    int32_t CampaignIndex = -1;
    ZephylCampaignSelectCallback OnSelect;
};

class ZephylCampaignSelectionItem : public ZephylUIListItem<ZephylCampaignSelectionItemData> {
public:
    engine::Ref<ZephylButton> _selectButton;
    engine::Ref<ZephylMediaViewBase> _mediaView;
    engine::Ref<engine::Label> _campaignNameText;
    engine::Ref<ZephylInGameRewardViewBase> _inGameRewardView;

    // Data without a list is an argument error ("Campaigns is null."), an index outside it an
    // argument-out-of-range error ("CampaignIndex is out of range.").
    void Configure(int index, const ZephylCampaignSelectionItemData& data) override;
    void Release() override;

    int32_t campaignIndex() const { return _campaignIndex; }

protected:
    void Awake() override;

private:
    ZephylConnect::List<ZephylCampaign> _campaigns;
    int32_t _campaignIndex = -1;
    ZephylCampaignSelectCallback _onSelect;
    engine::Subscription _selectClick;
};

} // namespace QuillfenZephylSDK
