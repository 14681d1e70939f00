/*
 * Maps notification types to their names and back, and builds the reward data object from a JSON
 * node.
 */
#include "ZephylSDK/core/util/NotificationUtils.h"

#include "ZephylSDK/core/records/ZephylInGameRewardNotificationDataInternal.h"
#include "engine/core/Log.h"

namespace QuillfenZephylSDK {

ZephylNotificationType NotificationUtils::ParseNotificationType(const ZephylText& str, ZephylNotificationType fallback) {
    if (!str) return fallback;
    // Names match exactly, including case, so "in_game_reward" gives the fallback.
    if (*str == "UNKNOWN") return ZephylNotificationType::UNKNOWN;
    if (*str == "IN_GAME_REWARD") return ZephylNotificationType::IN_GAME_REWARD;
    return fallback;
}

const char* NotificationUtils::GetName(ZephylNotificationType type) {
    switch (type) {
    case ZephylNotificationType::UNKNOWN: return "UNKNOWN";
    case ZephylNotificationType::IN_GAME_REWARD: return "IN_GAME_REWARD";
    }
    // Reached when the value is neither of the two cases, as after a cast from some other number.
    return "";
}

std::shared_ptr<ZephylInGameRewardNotificationData> NotificationUtils::ParseNotificationData(ZephylNotificationType type,
                                                                                             const ZephylJson* json) {
    if (type != ZephylNotificationType::IN_GAME_REWARD || !json || json->is_null()) return nullptr;
    // A std::exception thrown while building the object is logged and becomes null, so callers get
    // the same result as for a missing node or another type.
    try {
        return std::make_shared<ZephylInGameRewardNotificationDataInternal>(*json);
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("NotificationUtils: ") + e.what());
        return nullptr;
    }
}

} // namespace QuillfenZephylSDK
