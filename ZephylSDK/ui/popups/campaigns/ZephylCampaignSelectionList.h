#pragma once
// The selection popup's list of campaigns; it scrolls back to its start on every showing.
#include "ZephylSDK/ui/lists/ZephylScrollResetPooledUIList.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionItem.h"

namespace QuillfenZephylSDK {

class ZephylCampaignSelectionList : public ZephylScrollResetPooledUIList<ZephylCampaignSelectionItem, ZephylCampaignSelectionItemData> {};

} // namespace QuillfenZephylSDK
