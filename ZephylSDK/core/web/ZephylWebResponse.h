#pragma once
#include <cstdint>
#include <string>

namespace QuillfenZephylSDK {

// The outcome of one request: the final answer's status (0 when none arrived), its reason
// phrase or the failure's description, and the body as text.
class ZephylWebResponse {
public:
    int64_t StatusCode = 0;
    std::string StatusDescription;
    std::string Data;

    ZephylWebResponse() = default;
    ZephylWebResponse(int64_t statusCode, std::string statusDescription, std::string data)
        : StatusCode(statusCode), StatusDescription(std::move(statusDescription)), Data(std::move(data)) {}

    bool IsHttpError() const { return StatusCode >= 400; }
    bool IsNetworkError() const { return StatusCode < 100; }   // nothing usable arrived

    // "status - description - data".
    std::string ToString() const { return std::to_string(StatusCode) + " - " + StatusDescription + " - " + Data; }
};

} // namespace QuillfenZephylSDK
