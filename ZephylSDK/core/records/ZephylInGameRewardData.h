/*
 * Defines the base record of a reward: the campaign it belongs to, the currency and the amount.
 */
#pragma once
#include "ZephylSDK/core/records/ZephylInGameCurrencyData.h"

#include <memory>

namespace QuillfenZephylSDK {

// An in-game currency reward of a campaign.
class ZephylInGameRewardData {
    ZEPHYL_RECORD_PROPERTY(ZephylText, campaignId, SetCampaignId)
    ZEPHYL_RECORD_PROPERTY(ZephylText, campaignName, SetCampaignName)
    ZEPHYL_RECORD_PROPERTY(std::shared_ptr<ZephylInGameCurrencyData>, currency, SetCurrency)
    ZEPHYL_RECORD_PROPERTY(int32_t, currencyAmount, SetCurrencyAmount, 0)
public:
    virtual ~ZephylInGameRewardData() = default;

protected:
    // Protected, so only derived classes can create a reward; the amount starts at 0.
    ZephylInGameRewardData() = default;
};

} // namespace QuillfenZephylSDK
