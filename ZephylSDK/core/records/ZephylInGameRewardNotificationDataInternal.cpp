/*
 * Builds the reward and its confirmation time from the same JSON object.
 */
#include "ZephylSDK/core/records/ZephylInGameRewardNotificationDataInternal.h"

#include "ZephylSDK/core/ReturnValueKeys.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/records/ZephylInGameRewardDataInternal.h"
#include "ZephylSDK/core/records/ZephylJsonReader.h"

namespace QuillfenZephylSDK {

ZephylInGameRewardNotificationDataInternal::ZephylInGameRewardNotificationDataInternal(const ZephylJson& json) {
    if (json.is_null()) throw ZephylArgumentNullError("json");
    // Throws when the currency is missing, so no notification payload is built without a reward.
    reward_ = std::make_shared<ZephylInGameRewardDataInternal>(json);
    // Reads as 0 when the date is absent or unreadable.
    redemptionConfirmedTimestamp_ = ZephylJsonReader::Date(json, ReturnValueKeys::RedemptionConfirmedTimestamp);
}

} // namespace QuillfenZephylSDK
