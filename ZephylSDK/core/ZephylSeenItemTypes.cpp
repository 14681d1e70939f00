/*
 * Reads an entry's id as its store key, folding a null entry and a null id into one empty text.
 */
#include "ZephylSDK/core/ZephylSeenItemTypes.h"

#include "ZephylSDK/core/records/ZephylCampaignShowcaseData.h"

namespace QuillfenZephylSDK {

std::string ZephylSeenItemTypes::GetCampaignShowcaseDataKey(const ZephylCampaignShowcaseData* entry) {
    return entry ? TextOrEmpty(entry->id()) : std::string();
}

} // namespace QuillfenZephylSDK
