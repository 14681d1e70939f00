#pragma once
// The history popup's list of prizes; it scrolls back to the top on every showing.
#include "ZephylSDK/ui/lists/ZephylScrollResetPooledUIList.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemBase.h"

namespace QuillfenZephylSDK {

class ZephylCampaignHistoryList : public ZephylScrollResetPooledUIList<ZephylCampaignHistoryItemBase, ZephylCampaignHistoryItemData> {};

} // namespace QuillfenZephylSDK
