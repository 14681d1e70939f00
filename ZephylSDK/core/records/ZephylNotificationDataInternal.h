/*
 * Declares the notification record whose constructor fills the inherited fields from one JSON
 * object.
 */
#pragma once
#include "ZephylSDK/core/records/ZephylJson.h"
#include "ZephylSDK/core/records/ZephylNotificationData.h"

namespace QuillfenZephylSDK {

class ZephylNotificationDataInternal final : public ZephylNotificationData {
public:
    // A JSON null raises ZephylArgumentNullError("json").
    explicit ZephylNotificationDataInternal(const ZephylJson& json);
};

} // namespace QuillfenZephylSDK
