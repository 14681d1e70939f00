#pragma once
#include "ZephylSDK/core/ZephylConnectTypes.h"
#include "ZephylSDK/core/records/ZephylInGameRewardData.h"
#include "ZephylSDK/core/records/ZephylJson.h"

#include <array>
#include <memory>

namespace QuillfenZephylSDK {

class RedemptionUtils {
public:
    static constexpr std::array<const char*, 2> RedemptionDisplayFlagsKeys{"direct_redemption_allowed", "email_redemption_allowed"};
    static constexpr std::array<ZephylRedemptionDisplayFlags, 2> RedemptionDisplayFlags{ZephylRedemptionDisplayFlags::Visit,
                                                                                         ZephylRedemptionDisplayFlags::Email};

    // `fallback` for a null node; otherwise each section is allowed unless its key says
    // anything but "true" (an absent key or a JSON null allows it).
    static ZephylRedemptionDisplayFlags ParseRedemptionDisplayFlags(
        const ZephylJson* json, ZephylRedemptionDisplayFlags fallback = ZephylRedemptionDisplayFlags::Everything);
    // The method whose name equals the text exactly; `fallback` otherwise.
    static ZephylRedemptionMethod ParseRedemptionMethod(const ZephylText& str,
                                                        ZephylRedemptionMethod fallback = ZephylRedemptionMethod::URL_CODE);
    static bool IsCodeRedemptionMethod(ZephylRedemptionMethod m) {
        return m == ZephylRedemptionMethod::CODE || m == ZephylRedemptionMethod::CODE_DYNAMIC;
    }
    static bool IsQRCodeRedemptionMethod(ZephylRedemptionMethod m) {
        return m == ZephylRedemptionMethod::QR_CODE || m == ZephylRedemptionMethod::QR_CODE_DYNAMIC;
    }
    // Null for a null node or an amount of 0 or less. A reward without its "currency" object
    // raises (the caller leaves the record out).
    static std::shared_ptr<ZephylInGameRewardData> ParseInGameReward(const ZephylJson* json);
    static const char* GetName(ZephylRedemptionMethod m);
};

} // namespace QuillfenZephylSDK
