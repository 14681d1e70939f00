#pragma once
// The showcase list: shows the entries and marks each one with an id as seen, writing the
// seen-items file once per showing.
#include "ZephylSDK/ui/lists/ZephylPooledUIList.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcaseItem.h"

namespace QuillfenZephylSDK {

class ZephylCampaignShowcaseList : public ZephylPooledUIList<ZephylCampaignShowcaseItem, std::shared_ptr<ZephylCampaignShowcaseData>> {
public:
    void Configure(const std::vector<std::shared_ptr<ZephylCampaignShowcaseData>>* data) override;
};

} // namespace QuillfenZephylSDK
