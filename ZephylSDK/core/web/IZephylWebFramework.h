#pragma once
#include "ZephylSDK/core/web/ZephylWebRequest.h"
#include "ZephylSDK/core/web/ZephylWebResponse.h"

#include <functional>

namespace QuillfenZephylSDK {

// Called once per request, on the main thread, with the response.
using ZephylWebCallback = std::function<void(ZephylWebResponse response)>;

enum class ZephylWebFrameworkType : int32_t { Engine = 0, Zephyl = 1 };

// A back end of ZephylWeb. Transport failures become responses, never errors.
class IZephylWebFramework {
public:
    virtual ~IZephylWebFramework() = default;
    // Starts the request; `onDone` runs exactly once, on the main thread.
    virtual void SendWebRequest(const ZephylWebRequest& request, ZephylWebCallback onDone) = 0;
};

} // namespace QuillfenZephylSDK
