#pragma once
// Result codes of every SDK request: 1000-1014 come from the backend, 2000-2004 are made in
// the SDK. A code may also hold a number that names no code (the backend may send any).
#include <cstdint>
#include <optional>
#include <string_view>

namespace QuillfenZephylSDK {

enum class ZephylConnectResponseCode : int32_t {
    IOk = 1000,
    IUserDoesNotExist = 1001,
    INoCampaigns = 1002,
    EInvalidApiKey = 1003,
    EInvalidGame = 1004,
    ECountryUnknown = 1005,
    EInvalidUserId = 1006,
    EInvalidCampaignId = 1007,
    EUserNotEligibleForRedemption = 1008,
    EInvalidEmailAddress = 1009,
    ENoPrizes = 1010,
    EServiceUnavailable = 1011,
    ERateLimited = 1012,
    EInvalidRequestFormat = 1013,
    EGenericError = 1014,
    IUnknown = 2000,
    EUnknown = 2001,
    EBusyTryAgain = 2002,
    ENetworkError = 2003,
    ECampaignNull = 2004,
};

class ZephylConnectResponseCodeExtensions {
public:
    // The code's name ("IOk"), or nothing for a number that names no code.
    static std::optional<std::string_view> GetName(ZephylConnectResponseCode code);
    // True when the code's name begins with "E"; a number without a name is no error.
    static bool IsErrorResponseCode(ZephylConnectResponseCode code);
    // The code whose name equals `name` without regard to letter case.
    static std::optional<ZephylConnectResponseCode> FindByName(std::string_view name);
};

} // namespace QuillfenZephylSDK
