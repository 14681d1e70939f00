#include "ZephylSDK/core/ZephylSeenItemTypes.h"

#include "ZephylSDK/core/ZephylCampaignShowcaseData.h"

namespace QuillfenZephylSDK {

std::string ZephylSeenItemTypes::GetCampaignShowcaseDataKey(const ZephylCampaignShowcaseData* entry) {
    return entry ? TextOrEmpty(entry->id()) : std::string();
}

} // namespace QuillfenZephylSDK
