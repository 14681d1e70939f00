#pragma once
// The selection popup's list of campaigns; it scrolls back to its start on every showing.
#include "ZephylSDK/ui/lists/ZephylPooledUIList.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionItem.h"
#include "ZephylSDK/ui/widgets/ZephylScrollRectReset.h"

namespace QuillfenZephylSDK {

class ZephylCampaignSelectionList : public ZephylPooledUIList<ZephylCampaignSelectionItem, ZephylCampaignSelectionItemData> {
public:
    engine::Ref<ZephylScrollRectReset> _scrollReset;   // may be absent

    void Configure(const std::vector<ZephylCampaignSelectionItemData>* data) override {
        ZephylPooledUIList::Configure(data);
        if (auto* reset = _scrollReset.lock()) reset->ResetPositions();
    }
};

} // namespace QuillfenZephylSDK
