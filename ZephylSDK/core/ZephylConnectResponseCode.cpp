/*
 * Translates response codes to names and back through one fixed table, which both lookups scan
 * from the front. The error test builds on the name lookup and goes by the name's first letter, so
 * the table's text decides what counts as a failure. Input that matches no entry gives an empty
 * optional instead of an exception.
 */
#include "ZephylSDK/core/ZephylConnectResponseCode.h"

#include <array>
#include <utility>

namespace QuillfenZephylSDK {
namespace {

using Code = ZephylConnectResponseCode;
// Raise the size with each new entry: one pair too few would leave a slot with code 0 and an empty
// name. The views point at string literals, so returned names stay valid for the whole run.
constexpr std::array<std::pair<Code, std::string_view>, 20> kNames{{
    {Code::IOk, "IOk"},
    {Code::IUserDoesNotExist, "IUserDoesNotExist"},
    {Code::INoCampaigns, "INoCampaigns"},
    {Code::EInvalidApiKey, "EInvalidApiKey"},
    {Code::EInvalidGame, "EInvalidGame"},
    {Code::ECountryUnknown, "ECountryUnknown"},
    {Code::EInvalidUserId, "EInvalidUserId"},
    {Code::EInvalidCampaignId, "EInvalidCampaignId"},
    {Code::EUserNotEligibleForRedemption, "EUserNotEligibleForRedemption"},
    {Code::EInvalidEmailAddress, "EInvalidEmailAddress"},
    {Code::ENoPrizes, "ENoPrizes"},
    {Code::EServiceUnavailable, "EServiceUnavailable"},
    {Code::ERateLimited, "ERateLimited"},
    {Code::EInvalidRequestFormat, "EInvalidRequestFormat"},
    {Code::EGenericError, "EGenericError"},
    {Code::IUnknown, "IUnknown"},
    {Code::EUnknown, "EUnknown"},
    {Code::EBusyTryAgain, "EBusyTryAgain"},
    {Code::ENetworkError, "ENetworkError"},
    {Code::ECampaignNull, "ECampaignNull"},
}};

// Folds ASCII letters only and ignores the locale; other bytes must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

} // namespace

std::optional<std::string_view> ZephylConnectResponseCodeExtensions::GetName(ZephylConnectResponseCode code) {
    for (auto& [c, name] : kNames)
        if (c == code) return name;
    return std::nullopt;
}

// EBusyTryAgain (2002) gives true and IUnknown (2000) false; 1500 has no name, so it gives false
// too.
bool ZephylConnectResponseCodeExtensions::IsErrorResponseCode(ZephylConnectResponseCode code) {
    auto name = GetName(code);
    return name && !name->empty() && name->front() == 'E';
}

std::optional<ZephylConnectResponseCode> ZephylConnectResponseCodeExtensions::FindByName(std::string_view name) {
    for (auto& [c, n] : kNames)
        if (EqualsIgnoreCase(n, name)) return c;
    return std::nullopt;
}

} // namespace QuillfenZephylSDK
