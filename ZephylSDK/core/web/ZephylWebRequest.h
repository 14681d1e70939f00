#pragma once
#include "ZephylSDK/core/ZephylText.h"

#include <cstdint>
#include <string>

namespace QuillfenZephylSDK {

// Method names the SDK sends; any other name is passed through as it stands.
struct ZephylWebMethod {
    static constexpr const char* Get = "GET";
    static constexpr const char* Post = "POST";
};

// One HTTP request of the SDK.
class ZephylWebRequest {
public:
    static constexpr int32_t DefaultTimeoutSeconds = 15;
    static constexpr int32_t DefaultMaxRedirects = 32;

    std::string Url;                              // absolute http or https URL
    std::string Method = ZephylWebMethod::Get;
    ZephylText Data;                              // the body; null for none
    int32_t TimeoutSeconds = DefaultTimeoutSeconds;   // per exchange; 0 or less: no limit
    int32_t MaxRedirectCount = DefaultMaxRedirects;   // redirects that may still be followed

    ZephylWebRequest() = default;
    ZephylWebRequest(std::string url, std::string method, ZephylText data, int32_t timeoutSeconds = DefaultTimeoutSeconds,
                     int32_t maxRedirectCount = DefaultMaxRedirects)
        : Url(std::move(url)), Method(std::move(method)), Data(std::move(data)), TimeoutSeconds(timeoutSeconds),
          MaxRedirectCount(maxRedirectCount) {}

    static ZephylWebRequest Post(std::string url, std::string data, int32_t timeoutSeconds = DefaultTimeoutSeconds,
                                 int32_t maxRedirectCount = DefaultMaxRedirects) {
        return ZephylWebRequest(std::move(url), ZephylWebMethod::Post, std::move(data), timeoutSeconds, maxRedirectCount);
    }
    static ZephylWebRequest Get(std::string url, int32_t timeoutSeconds = DefaultTimeoutSeconds,
                                int32_t maxRedirectCount = DefaultMaxRedirects) {
        return ZephylWebRequest(std::move(url), ZephylWebMethod::Get, std::nullopt, timeoutSeconds, maxRedirectCount);
    }

    // "url - method - data".
    std::string ToString() const { return Url + " - " + Method + " - " + TextOrEmpty(Data); }
};

} // namespace QuillfenZephylSDK
