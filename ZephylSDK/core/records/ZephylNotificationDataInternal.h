#pragma once
#include "ZephylSDK/core/ZephylJson.h"
#include "ZephylSDK/core/ZephylNotificationData.h"

namespace QuillfenZephylSDK {

class ZephylNotificationDataInternal final : public ZephylNotificationData {
public:
    // A JSON null raises ZephylArgumentNullError("json").
    explicit ZephylNotificationDataInternal(const ZephylJson& json);
};

} // namespace QuillfenZephylSDK
