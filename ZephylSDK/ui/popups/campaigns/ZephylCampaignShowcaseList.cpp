/*
 * Fills the rows first, then marks the entries in memory and saves them together.
 */
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcaseList.h"

#include "ZephylSDK/core/ZephylSeenItemTypes.h"
#include "ZephylSDK/core/ZephylSeenItems.h"

namespace QuillfenZephylSDK {

void ZephylCampaignShowcaseList::Configure(const std::vector<std::shared_ptr<ZephylCampaignShowcaseData>>* data) {
    ZephylPooledUIList::Configure(data);
    if (!data || data->empty()) return;
    // Null entries and entries without an id are skipped, but the save below runs even if none was
    // marked.
    for (const auto& entry : *data)
        if (entry && entry->id()) ZephylSeenItems::SetSeenWithoutSavingToDisk(ZephylSeenItemTypes::CampaignShowcaseData, *entry->id(), true);
    ZephylSeenItems::SaveToDisk();
}

} // namespace QuillfenZephylSDK
