#pragma once
#include "ZephylSDK/core/ZephylConnectResponseCode.h"
#include "ZephylSDK/core/ZephylText.h"

#include <string>

namespace QuillfenZephylSDK {

// The outcome of one simulated request, before the operation wraps it with its data.
class ZephylLocalTestAPIResponse {
public:
    ZephylLocalTestAPIResponse(ZephylConnectResponseCode responseCode, ZephylText message)
        : ResponseCode(responseCode), Message(std::move(message)) {}

    ZephylConnectResponseCode ResponseCode;
    ZephylText Message;

    // "IOk: SUCCESS"; a code without a name is written as its number.
    std::string ToString() const {
        auto name = ZephylConnectResponseCodeExtensions::GetName(ResponseCode);
        return (name ? std::string(*name) : std::to_string(int32_t(ResponseCode))) + ": " + TextOrEmpty(Message);
    }
};

} // namespace QuillfenZephylSDK
