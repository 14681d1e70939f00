/*
 * Builds a notification from one JSON object: id, time and type are read first, then the payload
 * is parsed according to the type.
 */
#include "ZephylSDK/core/records/ZephylNotificationDataInternal.h"

#include "ZephylSDK/core/util/NotificationUtils.h"
#include "ZephylSDK/core/ReturnValueKeys.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/records/ZephylJsonReader.h"

namespace QuillfenZephylSDK {

ZephylNotificationDataInternal::ZephylNotificationDataInternal(const ZephylJson& json) {
    if (json.is_null()) throw ZephylArgumentNullError("json");
    using K = ReturnValueKeys;
    using R = ZephylJsonReader;
    id_ = R::Text(json, K::NotificationId);
    timestamp_ = R::Date(json, K::NotificationTimestamp);
    type_ = NotificationUtils::ParseNotificationType(R::Text(json, K::NotificationType));
    // Has to follow the type, because `type_` decides how the payload is read; a missing payload
    // is passed on as a null pointer.
    data_ = NotificationUtils::ParseNotificationData(type_, R::Get(json, K::NotificationData));
}

} // namespace QuillfenZephylSDK
