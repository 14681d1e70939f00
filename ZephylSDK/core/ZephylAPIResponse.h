#pragma once
#include "ZephylSDK/core/ZephylConnectResponseCode.h"
#include "ZephylSDK/core/ZephylText.h"

#include <string>

namespace QuillfenZephylSDK {

// The outcome of one backend operation: its data (the type's empty value unless the
// operation filled it), a response code and a message.
template <class T> class ZephylAPIResponse {
public:
    T Data{};
    ZephylConnectResponseCode ResponseCode = ZephylConnectResponseCode::EUnknown;
    std::string Message;

    // A null message is kept as the text "<null>".
    ZephylAPIResponse(T data, ZephylConnectResponseCode responseCode, const ZephylText& message)
        : Data(std::move(data)), ResponseCode(responseCode), Message(message ? *message : std::string("<null>")) {}
};

} // namespace QuillfenZephylSDK
