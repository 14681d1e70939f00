#pragma once
// One row of the prize history: the entry, the user it belongs to and the row's two buttons.
#include "ZephylSDK/core/records/ZephylCampaignHistory.h"
#include "ZephylSDK/ui/lists/ZephylUIListItem.h"

#include <functional>
#include <memory>

namespace QuillfenZephylSDK {

using ZephylHistoryRedeemCallback = std::function<void(const ZephylText& userId, const std::shared_ptr<ZephylCampaignHistory>& entry)>;
using ZephylHistoryTermsCallback = std::function<void(const std::shared_ptr<ZephylCampaignHistory>& entry)>;

struct ZephylCampaignHistoryItemData {
    ZephylText UserId;
    std::shared_ptr<ZephylCampaignHistory> Reward;
    ZephylHistoryRedeemCallback OnRedeem;
    ZephylHistoryTermsCallback OnTermsAndConditions;
};

class ZephylCampaignHistoryItemBase : public ZephylUIListItem<ZephylCampaignHistoryItemData> {};

} // namespace QuillfenZephylSDK
