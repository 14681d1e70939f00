/*
 * Base record for one prize campaign: it holds the parsed fields and leaves media loading to a
 * subclass. ZephylCampaignInternal fills the protected fields from JSON and implements the picture
 * and video requests. Callers read through the getters and receive pictures through callbacks.
 */
#pragma once
#include "ZephylSDK/core/records/ZephylInGameRewardData.h"
#include "ZephylSDK/core/cache/ZephylMediaContainer.h"
#include "ZephylSDK/core/records/ZephylRecordProperty.h"

#include <memory>

namespace QuillfenZephylSDK {

// One prize campaign. Dates are ticks (0 when absent or unreadable).
class ZephylCampaign : public ZephylMediaContainer {
public:
    const ZephylText& id() const override { return id_; }
    virtual void SetId(ZephylText value) { id_ = std::move(value); }
    // These macros take a type, a getter, a setter and an optional default; the subclass
    // constructor writes the backing field directly, here start_.
    ZEPHYL_RECORD_PROPERTY(int64_t, start, SetStart, 0)
    ZEPHYL_RECORD_PROPERTY(int64_t, end, SetEnd, 0)
    ZEPHYL_RECORD_PROPERTY(ZephylText, termsAndConditions, SetTermsAndConditions)
    ZEPHYL_RECORD_PROPERTY(ZephylText, campaignName, SetCampaignName)
    ZEPHYL_RECORD_PROPERTY(ZephylText, campaignDescription, SetCampaignDescription)
    ZEPHYL_RECORD_PROPERTY(ZephylRedemptionMethod, redemptionMethod, SetRedemptionMethod, ZephylRedemptionMethod::URL_CODE)
    ZEPHYL_RECORD_PROPERTY(std::shared_ptr<ZephylInGameRewardData>, inGameRewardForRedemption, SetInGameRewardForRedemption)
public:
    // The prize-box picture; without one, the facade's default box.
    virtual void GetBoxTexture(const std::string& cookie, OnTextureGet onGet) = 0;

protected:
    ZephylCampaign() = default;
    ZephylText id_;
};

} // namespace QuillfenZephylSDK
