#pragma once
// The history popup's list of prizes; it scrolls back to the top on every showing.
#include "ZephylSDK/ui/lists/ZephylPooledUIList.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemBase.h"
#include "ZephylSDK/ui/widgets/ZephylScrollRectReset.h"

namespace QuillfenZephylSDK {

class ZephylCampaignHistoryList : public ZephylPooledUIList<ZephylCampaignHistoryItemBase, ZephylCampaignHistoryItemData> {
public:
    engine::Ref<ZephylScrollRectReset> _scrollReset;   // may be absent

    void Configure(const std::vector<ZephylCampaignHistoryItemData>* data) override {
        ZephylPooledUIList::Configure(data);
        if (auto* reset = _scrollReset.lock()) reset->ResetPositions();
    }
};

} // namespace QuillfenZephylSDK
