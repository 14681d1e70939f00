#pragma once
// What the two older selection popups share: a list of campaigns, one row each, in the view
// of the current orientation; a row's press reports its index and campaign. The concrete
// popups differ only in the name their UI events carry.
#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/ui/legacy/ZephylPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionItem.h"

#include <functional>
#include <vector>

namespace QuillfenZephylSDK {

class ZephylCampaignSelectionList;

class ZephylSelectionPopup : public ZephylPopup {
public:
    using Campaigns = ZephylConnect::List<ZephylCampaign>;
    using OnCampaignClicked = std::function<void(int32_t index, const std::shared_ptr<ZephylCampaign>& campaign)>;
    // The most rows one showing builds; a longer list shows its first campaigns. Null entries
    // get no row; a row reports its campaign's place in the whole list.
    static constexpr size_t MaxRows = 1000;

    engine::Ref<ZephylCampaignSelectionList> _landscapeContent;
    engine::Ref<ZephylCampaignSelectionList> _portraitContent;

    using ZephylPopup::Show;
    virtual void Show(const Campaigns& campaigns, OnCampaignClicked onClick, OnPopupClosed onClosed);
    void OnHidden() override;

    const Campaigns& campaigns() const { return _campaigns; }
    ZephylCampaignSelectionList* content() const { return _content.lock(); }

protected:
    // "ZephylClaimSelectionPopup" or "ZephylPromoSelectionPopup".
    virtual const char* PopupName() const = 0;

private:
    void ReleaseContent();

    engine::Ref<ZephylCampaignSelectionList> _content;
    Campaigns _campaigns;
    std::vector<ZephylCampaignSelectionItemData> _rows;
};

} // namespace QuillfenZephylSDK
