/*
 * Base record for a showcase entry: an id, a name and a picture request that the subclass
 * implements.
 */
#pragma once
#include "ZephylSDK/core/ZephylConnectTypes.h"
#include "ZephylSDK/core/records/ZephylRecordProperty.h"

namespace QuillfenZephylSDK {

// One entry of the campaign showcase.
class ZephylCampaignShowcaseData {
    ZEPHYL_RECORD_PROPERTY(ZephylText, id, SetId)
    ZEPHYL_RECORD_PROPERTY(ZephylText, campaignName, SetCampaignName)
public:
    // Virtual, so deleting through this base type runs the subclass destructor.
    virtual ~ZephylCampaignShowcaseData() = default;
    virtual void GetTexture(const std::string& cookie, OnTextureGet onGet) = 0;

protected:
    ZephylCampaignShowcaseData() = default;
};

} // namespace QuillfenZephylSDK
