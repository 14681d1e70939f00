#pragma once
#include "ZephylSDK/core/records/ZephylInGameRewardNotificationData.h"
#include "ZephylSDK/core/records/ZephylJson.h"

namespace QuillfenZephylSDK {

class ZephylInGameRewardNotificationDataInternal final : public ZephylInGameRewardNotificationData {
public:
    // The reward's keys stand at the top level of the data object. A JSON null, or a data
    // object without "currency", raises ZephylArgumentNullError("json").
    explicit ZephylInGameRewardNotificationDataInternal(const ZephylJson& json);
};

} // namespace QuillfenZephylSDK
