#pragma once
#include "ZephylSDK/core/records/ZephylCampaign.h"

#include <memory>
#include <vector>

namespace QuillfenZephylSDK {

// What RequestCampaigns answers: the user id the backend works with and the open campaigns.
class ZephylAPIRequestCampaignsResult {
public:
    ZephylAPIRequestCampaignsResult() = default;
    ZephylAPIRequestCampaignsResult(ZephylText userId, std::vector<std::shared_ptr<ZephylCampaign>> campaigns)
        : UserId(std::move(userId)), Campaigns(std::move(campaigns)) {}

    ZephylText UserId;   // may be null
    std::vector<std::shared_ptr<ZephylCampaign>> Campaigns;
};

} // namespace QuillfenZephylSDK
