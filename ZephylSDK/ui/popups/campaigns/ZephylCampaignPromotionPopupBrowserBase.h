#pragma once
// Moves the promotion popup's content through its list of campaigns.
#include "ZephylSDK/core/ZephylConnect.h"
#include "engine/core/Component.h"

namespace QuillfenZephylSDK {

class ZephylCampaignPromotionPopupContent;

class ZephylCampaignPromotionPopupBrowserBase : public engine::Behaviour {
public:
    virtual void Configure(ZephylCampaignPromotionPopupContent* popupContent, const ZephylConnect::List<ZephylCampaign>& campaigns,
                           int32_t startingCampaignIndex) = 0;
    virtual void Release() = 0;
};

} // namespace QuillfenZephylSDK
