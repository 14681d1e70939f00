#pragma once
#include "ZephylSDK/core/records/ZephylCampaign.h"

#include <memory>

namespace QuillfenZephylSDK {

// What RequestCampaign answers: the user id the backend works with and the open campaign.
class ZephylAPIRequestCampaignResult {
public:
    ZephylAPIRequestCampaignResult() = default;
    ZephylAPIRequestCampaignResult(ZephylText userId, std::shared_ptr<ZephylCampaign> campaign)
        : UserId(std::move(userId)), Campaign(std::move(campaign)) {}

    ZephylText UserId;                            // may be null
    std::shared_ptr<ZephylCampaign> Campaign;     // may be none
};

} // namespace QuillfenZephylSDK
