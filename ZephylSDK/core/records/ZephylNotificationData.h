#pragma once
#include "ZephylSDK/core/ZephylConnectTypes.h"
#include "ZephylSDK/core/records/ZephylInGameRewardNotificationData.h"
#include "ZephylSDK/core/records/ZephylRecordProperty.h"

#include <memory>

namespace QuillfenZephylSDK {

// One backend notification. `data` is the payload of its type (for IN_GAME_REWARD an
// in-game reward notification), or null.
class ZephylNotificationData {
    ZEPHYL_RECORD_PROPERTY(ZephylText, id, SetId)
    ZEPHYL_RECORD_PROPERTY(int64_t, timestamp, SetTimestamp, 0)
    ZEPHYL_RECORD_PROPERTY(ZephylNotificationType, type, SetType, ZephylNotificationType::UNKNOWN)
    ZEPHYL_RECORD_PROPERTY(std::shared_ptr<ZephylInGameRewardNotificationData>, data, SetData)
public:
    virtual ~ZephylNotificationData() = default;

protected:
    ZephylNotificationData() = default;
};

} // namespace QuillfenZephylSDK
