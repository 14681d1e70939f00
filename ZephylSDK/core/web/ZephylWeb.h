#pragma once
// The SDK's HTTP front: every backend call and impression URL goes through here.
#include "ZephylSDK/core/web/IZephylWebFramework.h"
#include "ZephylSDK/core/util/ZephylLogFlags.h"

#include <memory>
#include <string>

namespace QuillfenZephylSDK {

class ZephylWeb {
public:
    static inline ZephylWebLogFlags LogFlags = ZephylWebLogFlags::None;

    // The back end in use (the libcurl one unless an integrator switches); may be null.
    static IZephylWebFramework* Framework();
    // Replaces the back end; requests already started keep theirs.
    static void SetFramework(std::shared_ptr<IZephylWebFramework> framework);
    static void SetFrameworkType(ZephylWebFrameworkType type);
    static std::shared_ptr<IZephylWebFramework> CreateFrameworkOfType(ZephylWebFrameworkType type);

    // Logs (when asked), sends, logs the answer (when asked) and calls `onDone` once, on the
    // main thread. Call on the main thread.
    static void SendWebRequest(const ZephylWebRequest& request, ZephylWebCallback onDone);
    static void WaitForResponse(const ZephylWebRequest& request, ZephylWebCallback onDone);
    static ZephylWebResponse CreateMissingFrameworkResponse();

    static void LogRequest(const ZephylWebRequest& request);
    static void LogResponse(const ZephylWebResponse& response);

    // A copy of a log text with the secrets of the wire protocol masked: the API key, e-mail
    // addresses, advertising ids and redemption codes (also inside QR images).
    static std::string RedactForLog(const std::string& text);
    static constexpr const char* RedactedValue = "***";
};

} // namespace QuillfenZephylSDK
