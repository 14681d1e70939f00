#pragma once
// The HTTP back end: HTTP/1.1 with gzip over the engine's web requests (libcurl), with the
// redirects followed here by the SDK's own rules (the engine follows none). The request's
// time-out bounds the whole chain of exchanges, redirects included, and an answer larger than
// ZephylWeb::MaxAnswerBytes once decoded is cut off and fails with status 0. The network
// wait runs on the engine's network thread; the caller is resumed on the main thread.
#include "ZephylSDK/core/web/IZephylWebFramework.h"
#include "ZephylSDK/core/ZephylText.h"
#include "engine/platform/Platform.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QuillfenZephylSDK {

class ZephylWebFramework final : public IZephylWebFramework {
public:
    // `trustedCertificatesFile`: a PEM file of certificate authorities to trust instead of the
    // system's (empty: the system's). Certificate and host checks are always on.
    explicit ZephylWebFramework(std::string trustedCertificatesFile = {});
    ~ZephylWebFramework() override = default;

    void SendWebRequest(const ZephylWebRequest& request, ZephylWebCallback onDone) override;

    // The user agent sent with every request, built once from the device.
    static const std::string& UserAgent();
    static std::vector<std::string> CreateUserAgent(const engine::DeviceInfo& device);
    static std::string CreateUserAgentString(const engine::DeviceInfo& device);
    static std::string GetPlatformUserAgentComment(const engine::DeviceInfo& device);
    static std::string GetOperatingSystemString(const engine::DeviceInfo& device);
    static std::string GetDeviceModelString(const engine::DeviceInfo& device);
    static std::string GetDeviceType(const engine::DeviceInfo& device);
    static std::string CleanupUserAgentData(const std::string& text);
    // Removes control characters, which must never reach a header.
    static std::string StripControlCharacters(const std::string& text);

    static bool IsRedirectStatusCode(int64_t status) { return status >= 300 && status <= 307; }
    static std::string CreateTimeoutMessage(int seconds);

    // The answer to one exchange, as far as the redirect rule needs it.
    struct Answer {
        int64_t status = 0;
        std::string reasonPhrase;
        ZephylText location;
    };
    // The follow-up of a redirect answer: a request, none (304: the answer is final), or a failure.
    struct RedirectStep {
        std::optional<ZephylWebRequest> request;
        std::string error;   // set when the redirect cannot be followed
    };
    static RedirectStep CreateRedirectRequest(const ZephylWebRequest& answered, const Answer& answer);
    // Only http and https are spoken.
    static bool IsAllowedUrl(const std::string& url);
    static std::string SchemeOf(const std::string& url);

private:
    struct Chain;
    static void SendExchange(const std::shared_ptr<Chain>& chain, const ZephylWebRequest& request);
    static void Finish(const std::shared_ptr<Chain>& chain, ZephylWebResponse response, bool post);
    static ZephylWebResponse Fail(int64_t status, const std::string& reason, const std::string& message);

    std::string trustedCertificatesFile_;
};

} // namespace QuillfenZephylSDK
