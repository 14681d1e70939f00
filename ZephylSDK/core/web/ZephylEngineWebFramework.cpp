/*
 * Each SendWebRequest call turns one request of the SDK into a single engine request, and the
 * engine's answer is reshaped into a ZephylWebResponse for the caller's callback. Nothing is kept
 * between calls except the user agent text, so calls do not depend on each other.
 */
#include "ZephylSDK/core/web/ZephylEngineWebFramework.h"

#include "ZephylSDK/core/web/ZephylWeb.h"
#include "ZephylSDK/core/web/ZephylWebFramework.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebRequests.h"

namespace QuillfenZephylSDK {

const std::string& ZephylEngineWebFramework::UserAgent() {
    static const std::string ua = ZephylWebFramework::CreateUserAgentString(engine::Platform::device());
    return ua;
}

void ZephylEngineWebFramework::SendWebRequest(const ZephylWebRequest& request, ZephylWebCallback onDone) {
    engine::WebRequest web;
    web.url = request.Url;
    web.method = ZephylWebFramework::StripControlCharacters(request.Method);
    web.headers = {"User-Agent: " + UserAgent()};
    if (!IsNullOrEmpty(request.Data)) {
        web.body = *request.Data;
        web.headers.push_back("Content-Type: application/json");
    }
    // Widened before multiplying: in 32 bits, anything above 2,147,483 seconds would overflow.
    // Zero or less leaves the engine request's own default in place.
    if (request.TimeoutSeconds > 0) web.timeoutMs = int64_t(request.TimeoutSeconds) * 1000;
    web.maxRedirects = request.MaxRedirectCount > 0 ? request.MaxRedirectCount : 0;
    web.maxBytes = ZephylWeb::MaxAnswerBytes;
    engine::WebRequests::Send(std::move(web), [onDone = std::move(onDone)](engine::WebResponse answer) {
        ZephylWebResponse response(answer.status, answer.completed ? std::string() : answer.error,
                                   answer.completed ? std::move(answer.body) : std::string());
        if (!answer.completed) response.StatusCode = 0;   // nothing whole arrived
        if (onDone) onDone(std::move(response));
    });
}

} // namespace QuillfenZephylSDK
