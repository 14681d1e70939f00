#pragma once
#include "ZephylSDK/core/ZephylConnectTypes.h"
#include "ZephylSDK/core/records/ZephylInGameRewardNotificationData.h"
#include "ZephylSDK/core/records/ZephylJson.h"

#include <memory>

namespace QuillfenZephylSDK {

class NotificationUtils {
public:
    // The type whose name equals the text exactly ("UNKNOWN", "IN_GAME_REWARD"); `fallback` otherwise.
    static ZephylNotificationType ParseNotificationType(const ZephylText& str,
                                                        ZephylNotificationType fallback = ZephylNotificationType::UNKNOWN);
    // The payload of an IN_GAME_REWARD notification; null for other types or a null node.
    // A payload that cannot be built is logged as an exception and gives null.
    static std::shared_ptr<ZephylInGameRewardNotificationData> ParseNotificationData(ZephylNotificationType type,
                                                                                     const ZephylJson* json);
    static const char* GetName(ZephylNotificationType type);
};

} // namespace QuillfenZephylSDK
