/*
 * Defines the base record of a reward notification, which pairs a reward with the time its
 * redemption was confirmed.
 */
#pragma once
#include "ZephylSDK/core/records/ZephylInGameRewardData.h"
#include "ZephylSDK/core/records/ZephylRecordProperty.h"

#include <memory>

namespace QuillfenZephylSDK {

// The payload of an in-game reward notification.
class ZephylInGameRewardNotificationData {
    ZEPHYL_RECORD_PROPERTY(std::shared_ptr<ZephylInGameRewardData>, reward, SetReward)
    ZEPHYL_RECORD_PROPERTY(int64_t, redemptionConfirmedTimestamp, SetRedemptionConfirmedTimestamp, 0)
public:
    virtual ~ZephylInGameRewardNotificationData() = default;

protected:
    // Until a derived class fills them, the reward is null and the timestamp 0.
    ZephylInGameRewardNotificationData() = default;
};

} // namespace QuillfenZephylSDK
