#pragma once
// One entry of the campaign showcase list.
#include "ZephylSDK/core/records/ZephylCampaignShowcaseData.h"
#include "ZephylSDK/ui/lists/ZephylUIListItem.h"

#include <memory>

namespace QuillfenZephylSDK {

class ZephylCampaignShowcaseItemBase : public ZephylUIListItem<std::shared_ptr<ZephylCampaignShowcaseData>> {};

} // namespace QuillfenZephylSDK
