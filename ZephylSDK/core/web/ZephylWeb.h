#pragma once
// The SDK's HTTP front: every backend call and impression URL goes through here.
#include "ZephylSDK/core/web/IZephylWebFramework.h"
#include "ZephylSDK/core/util/ZephylLogFlags.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QuillfenZephylSDK {

class ZephylWeb {
public:
    static inline ZephylWebLogFlags LogFlags = ZephylWebLogFlags::None;
    // The largest answer body either back end reads, counted after gzip decoding; 0 or less:
    // no cap. Past it the transfer stops and the answer has status 0 (a network error to the
    // server client). Read when a request starts.
    static inline int64_t MaxAnswerBytes = 4ll * 1024 * 1024;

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
    // `secrets`: the request's own (SecretsOf its body), masked also where the answer echoes them.
    static void LogResponse(const ZephylWebResponse& response, const std::vector<std::string>& secrets = {});

    // A copy of a log text with the secrets of the wire protocol masked: the values of the
    // keys "key", "email", "advertising_id", "redemption_code" and "png_code" (the QR image),
    // every e-mail address, and each of `secrets` (of MinSecretLength or more) wherever it stands. One pass per kind over
    // the text: a megabyte is masked in milliseconds.
    static std::string RedactForLog(const std::string& text, const std::vector<std::string>& secrets);
    static std::string RedactForLog(const std::string& text);
    // The secret values a request body carries (API key, e-mail, advertising id, codes).
    static std::vector<std::string> SecretsOf(std::string_view body);
    static constexpr const char* RedactedValue = "***";
    // Shorter secrets are not searched for in free text: masking every "k" of a one-letter
    // test key would leave the log unreadable. Their key-value pairs are masked all the same.
    static constexpr size_t MinSecretLength = 4;
};

} // namespace QuillfenZephylSDK
