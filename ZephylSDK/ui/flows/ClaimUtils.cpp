#include "ZephylSDK/ui/flows/ClaimUtils.h"

#include "engine/core/Log.h"

namespace QuillfenZephylSDK {

bool ClaimUtils::SelectAndClaimCampaignPrizeCustom(const ZephylText& userId, const Campaigns& campaigns, const ShowSelection& showSelection,
                                                   OnClaimCompleted onClaimCompleted) {
    if (!userId || userId->empty() || !campaigns || campaigns->empty()) return false;
    if (campaigns->size() == 1) {
        auto* sdk = ZephylConnect::instance.lock();
        if (!sdk) {
            engine::Log::Error("ClaimUtils: no ZephylConnect in the scene; the prize cannot be claimed.");
            return false;
        }
        sdk->ClaimCampaignPrize(userId, campaigns->front(), std::move(onClaimCompleted));
        return true;
    }
    if (showSelection) showSelection(userId, campaigns, std::move(onClaimCompleted));
    return true;
}

} // namespace QuillfenZephylSDK
