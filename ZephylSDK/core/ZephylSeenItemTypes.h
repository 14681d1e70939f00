#pragma once
#include <string>

namespace QuillfenZephylSDK {

class ZephylCampaignShowcaseData;

// The item types of the seen-items store and the keys of their items.
class ZephylSeenItemTypes {
public:
    static constexpr const char* CampaignShowcaseData = "CampaignShowcaseData";
    // The entry's id; "" for a missing entry or id (callers skip those when marking).
    static std::string GetCampaignShowcaseDataKey(const ZephylCampaignShowcaseData* entry);
};

} // namespace QuillfenZephylSDK
