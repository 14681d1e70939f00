/*
 * Turns reward JSON and text into redemption flags, methods and rewards, and turns a method back
 * into its name. Parsing and naming share one table, so a method added there is known to both.
 * Flags and methods fall back to a value the caller chooses, while an unusable reward gives null.
 */
#include "ZephylSDK/core/util/RedemptionUtils.h"

#include "ZephylSDK/core/ReturnValues.h"
#include "ZephylSDK/core/records/ZephylInGameRewardDataInternal.h"
#include "ZephylSDK/core/records/ZephylJsonReader.h"

namespace QuillfenZephylSDK {
namespace {
constexpr std::array<std::pair<ZephylRedemptionMethod, const char*>, 6> kMethods{{
    {ZephylRedemptionMethod::CODE, "CODE"},
    {ZephylRedemptionMethod::CODE_DYNAMIC, "CODE_DYNAMIC"},
    {ZephylRedemptionMethod::URL_CODE, "URL_CODE"},
    {ZephylRedemptionMethod::URL_CODE_DYNAMIC, "URL_CODE_DYNAMIC"},
    {ZephylRedemptionMethod::QR_CODE, "QR_CODE"},
    {ZephylRedemptionMethod::QR_CODE_DYNAMIC, "QR_CODE_DYNAMIC"},
}};
} // namespace

ZephylRedemptionDisplayFlags RedemptionUtils::ParseRedemptionDisplayFlags(const ZephylJson* json, ZephylRedemptionDisplayFlags fallback) {
    if (!json || json->is_null()) return fallback;
    auto flags = ZephylRedemptionDisplayFlags::None;
    for (size_t i = 0; i < RedemptionDisplayFlagsKeys.size(); ++i) {
        // The key and flag arrays are paired by index, so they must keep the same order. With only
        // "email_redemption_allowed": "false" present, index 0 finds no node and adds Visit, index
        // 1 adds nothing, and the result is Visit.
        const ZephylJson* node = ZephylJsonReader::Get(*json, RedemptionDisplayFlagsKeys[i]);
        if (!node || ReturnValues::IsTrue(ZephylJsonReader::NodeText(node))) flags = flags | RedemptionDisplayFlags[i];
    }
    return flags;
}

ZephylRedemptionMethod RedemptionUtils::ParseRedemptionMethod(const ZephylText& str, ZephylRedemptionMethod fallback) {
    if (!str) return fallback;
    for (auto& [m, name] : kMethods)
        if (*str == name) return m;
    return fallback;
}

const char* RedemptionUtils::GetName(ZephylRedemptionMethod m) {
    for (auto& [v, name] : kMethods)
        if (v == m) return name;
    // A value outside the table gives an empty string, so the result is a valid C string for any
    // input.
    return "";
}

std::shared_ptr<ZephylInGameRewardData> RedemptionUtils::ParseInGameReward(const ZephylJson* json) {
    if (!json || json->is_null()) return nullptr;
    auto reward = std::make_shared<ZephylInGameRewardDataInternal>(*json);
    return reward->currencyAmount() > 0 ? reward : nullptr;
}

} // namespace QuillfenZephylSDK
