#pragma once
// The selection popup's content: a title over the list of campaigns to pick from.
#include "ZephylSDK/ui/popups/ZephylPopupContentBase.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionItem.h"

#include <vector>

namespace QuillfenZephylSDK {

class ZephylCampaignSelectionList;

struct ZephylCampaignSelectionPopupContentData {
    ZephylText Title;
    ZephylConnect::List<ZephylCampaign> Campaigns;
    ZephylCampaignSelectCallback OnCampaignSelect;
};

class ZephylCampaignSelectionPopupContent : public ZephylPopupContentBase<ZephylCampaignSelectionPopupContentData> {
public:
    using Data = ZephylCampaignSelectionPopupContentData;

    engine::Ref<engine::Label> _titleText;
    engine::Ref<ZephylCampaignSelectionList> _list;

    // A null record is an argument error naming "data".
    void Configure(const std::shared_ptr<Data>& data) override;
    void Release() override;
    std::optional<ZephylEvent> CreateConfigureEvent(const std::shared_ptr<Data>& data) override;
    std::optional<ZephylEvent> CreateReleaseEvent() override;
    // One row per campaign, in list order; none without a list.
    virtual std::vector<ZephylCampaignSelectionItemData> CreateItemData(const Data& data);

private:
    ZephylConnect::List<ZephylCampaign> _campaigns;
    std::vector<ZephylCampaignSelectionItemData> _itemData;
};

} // namespace QuillfenZephylSDK
