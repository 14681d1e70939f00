/*
 * Carries a request through a chain of engine exchanges, one more for each redirect followed.
 * SendWebRequest fixes the deadline, size cap and certificate file in a shared Chain. SendExchange
 * checks the URL and the time left, sends, and then either calls itself with the request
 * CreateRedirectRequest built or ends in Finish, which calls the caller back. The pending
 * callbacks keep the Chain alive and the later steps are static, so a running chain does not need
 * the framework object. The rest builds the user agent from the device's data, cleaned to fit a
 * header.
 */
#include "ZephylSDK/core/web/ZephylWebFramework.h"

#include "ZephylSDK/core/ZephylRuntimeInfo.h"
#include "ZephylSDK/core/web/ZephylWeb.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/WebRequests.h"

#include <chrono>
#include <memory>

namespace QuillfenZephylSDK {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string Trim(std::string s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string Lower(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

} // namespace

ZephylWebFramework::ZephylWebFramework(std::string trustedCertificatesFile)
    : trustedCertificatesFile_(std::move(trustedCertificatesFile)) {}

std::string ZephylWebFramework::SchemeOf(const std::string& url) {
    auto sep = url.find("://");
    if (sep == std::string::npos || sep == 0) return "";
    for (size_t i = 0; i < sep; ++i) {
        char c = url[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) return "";
    }
    return Lower(url.substr(0, sep));
}

bool ZephylWebFramework::IsAllowedUrl(const std::string& url) {
    std::string scheme = SchemeOf(url);
    return (scheme == "http" || scheme == "https") && url.size() > scheme.size() + 3;
}

std::string ZephylWebFramework::CreateTimeoutMessage(int seconds) {
    return "ZephylWebFramework: Timeout after " + std::to_string(seconds) + " seconds";
}

// The status is judged before the Location, so a 304, which yields neither a request nor an error,
// does not fail for lacking one.
ZephylWebFramework::RedirectStep ZephylWebFramework::CreateRedirectRequest(const ZephylWebRequest& answered, const Answer& answer) {
    ZephylWebRequest next = answered;
    switch (answer.status) {
    case 300: return {std::nullopt, "Ambiguous redirect."};
    case 301:
    case 302:
        // A POST becomes a GET without a body here, while another method is repeated with its
        // body. A 303 makes a GET of any method, and a 307 changes neither method nor body.
        if (answered.Method == ZephylWebMethod::Post) {
            next.Method = ZephylWebMethod::Get;
            next.Data = std::nullopt;
        }
        break;
    case 303:
        next.Method = ZephylWebMethod::Get;
        next.Data = std::nullopt;
        break;
    case 304: return {std::nullopt, ""};
    case 305: return {std::nullopt, "Proxy not supported."};
    case 306: return {std::nullopt, "Invalid status code: " + std::to_string(answer.status)};
    case 307: break;
    default: return {std::nullopt, "Invalid status code: " + std::to_string(answer.status)};
    }
    if (!answer.location || answer.location->empty()) return {std::nullopt, "Response header is missing Location."};
    const std::string& target = *answer.location;
    std::string scheme = SchemeOf(target);
    if (scheme.empty()) return {std::nullopt, "Response header Location is not an absolute URL."};
    if (!IsAllowedUrl(target)) return {std::nullopt, "Redirect to a URL that is not http or https refused."};
    // Going up from http to https is let through. Going down is refused, since the follow-up would
    // travel unencrypted.
    if (SchemeOf(answered.Url) == "https" && scheme == "http") return {std::nullopt, "Redirect from https to http refused."};
    next.Url = target;
    // Counts down along the chain: starting from 2, two redirects are followed, and a third finds
    // 0 in SendExchange and fails.
    next.MaxRedirectCount = answered.MaxRedirectCount - 1;
    return {std::move(next), ""};
}

// One request's chain of exchanges: the caller's callback, and the deadline that bounds the
// whole chain, redirects included.
struct ZephylWebFramework::Chain {
    ZephylWebCallback onDone;
    std::string trustedCertificatesFile;
    bool timed = false;
    int32_t timeoutSeconds = 0;
    // Taken from the steady clock, so changing the device's date or time neither shortens nor
    // extends it. It is not read when `timed` is false.
    std::chrono::steady_clock::time_point deadline;
    int64_t maxBytes = 0;
};

void ZephylWebFramework::SendWebRequest(const ZephylWebRequest& request, ZephylWebCallback onDone) {
    auto chain = std::make_shared<Chain>();
    chain->onDone = std::move(onDone);
    chain->trustedCertificatesFile = trustedCertificatesFile_;
    chain->timed = request.TimeoutSeconds > 0;
    chain->timeoutSeconds = request.TimeoutSeconds;
    chain->deadline = std::chrono::steady_clock::now() + std::chrono::seconds(chain->timed ? request.TimeoutSeconds : 0);
    // Read once, so changing the cap while a chain runs does not affect its later exchanges.
    chain->maxBytes = ZephylWeb::MaxAnswerBytes;
    SendExchange(chain, request);
}

// Logs the message and wraps it in a response without a body. A reason phrase from the server goes
// in front, as in "Found - Redirect limit exceeded."
ZephylWebResponse ZephylWebFramework::Fail(int64_t status, const std::string& reason, const std::string& message) {
    engine::Log::Error("ZephylWebFramework: " + message);
    std::string description = reason.empty() ? message : reason + " - " + message;
    return ZephylWebResponse(status, description, "");
}

// `post` is true for failures found before sending, which can happen inside the caller's own
// SendWebRequest. An engine answer already comes in a callback of its own, so there the caller is
// called directly.
void ZephylWebFramework::Finish(const std::shared_ptr<Chain>& chain, ZephylWebResponse response, bool post) {
    auto done = [chain, response = std::move(response)]() mutable {
        if (auto onDone = std::move(chain->onDone)) onDone(std::move(response));
    };
    if (post) engine::MainThread::Post(std::move(done));   // callers always hear back in a later frame
    else done();
}

void ZephylWebFramework::SendExchange(const std::shared_ptr<Chain>& chain, const ZephylWebRequest& request) {
    if (!IsAllowedUrl(request.Url)) return Finish(chain, Fail(0, "", "Only http and https URLs can be requested."), true);
    engine::WebRequest exchange;
    if (chain->timed) {
        // The exchange gets what is left of the chain's time: with a 15 second time-out and 10
        // seconds spent on the first exchange, the second gets about 5000 ms. Less than a
        // millisecond is cut to 0 and ends the chain here instead of being sent.
        exchange.timeoutMs = std::chrono::duration_cast<std::chrono::milliseconds>(chain->deadline - std::chrono::steady_clock::now()).count();
        if (exchange.timeoutMs <= 0) return Finish(chain, Fail(0, "", CreateTimeoutMessage(chain->timeoutSeconds)), true);
    }
    exchange.url = request.Url;
    exchange.method = StripControlCharacters(request.Method);
    exchange.body = request.Data;
    exchange.headers = {"User-Agent: " + UserAgent(), "Accept: */*"};
    // Tests whether a body is set, not its length, so an empty one still gets the header.
    if (request.Data) exchange.headers.push_back("Content-Type: application/json; charset=utf-8");
    exchange.maxRedirects = 0;   // redirects are followed here, by the rules below
    exchange.maxBytes = chain->maxBytes;
    exchange.trustedCertificatesFile = chain->trustedCertificatesFile;
    // The request is copied into the callback because the redirect rule works from the URL,
    // method, body and remaining count of the request just answered.
    engine::WebRequests::Send(std::move(exchange), [chain, request](engine::WebResponse answer) {
        if (!answer.completed) {
            using F = engine::WebResponse::Failure;
            if (answer.failure == F::TimedOut) return Finish(chain, Fail(0, "", CreateTimeoutMessage(chain->timeoutSeconds)), false);
            return Finish(chain, Fail(0, "", answer.error), false);
        }
        const int64_t status = answer.status;
        if (IsRedirectStatusCode(status)) {
            if (request.MaxRedirectCount == 0) return Finish(chain, Fail(status, answer.reasonPhrase, "Redirect limit exceeded."), false);
            Answer redirect{status, answer.reasonPhrase, answer.location.empty() ? ZephylText() : ZephylText(answer.location)};
            RedirectStep step = CreateRedirectRequest(request, redirect);
            if (!step.error.empty()) return Finish(chain, Fail(status, answer.reasonPhrase, step.error), false);
            // A 304 has no follow-up request, so it falls through and is delivered as an ordinary
            // answer. A 308 is delivered the same way, being outside the range of
            // IsRedirectStatusCode.
            if (step.request) return SendExchange(chain, *step.request);
        }
        Finish(chain, ZephylWebResponse(status, answer.reasonPhrase, std::move(answer.body)), false);
    });
}

// User agent --------------------------------------------------------------------------

std::string ZephylWebFramework::StripControlCharacters(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Unsigned matters: where char is signed, the UTF-8 bytes from 0x80 up would compare as
    // negative and be dropped. A line break inside the text disappears, so it cannot begin a
    // header line of its own.
    for (unsigned char c : text)
        if (c >= 0x20 && c != 0x7F) out += char(c);
    return out;
}

// Prepares device text for the parenthesised part of the user agent, where stray brackets would
// upset the nesting. Brackets and slashes act as spaces, runs of spaces shrink to one, and leading
// ones go because afterSpace starts true. "Model (rev/2.1)" becomes "Model rev 2_1": the closing
// bracket is the last character and is dropped.
std::string ZephylWebFramework::CleanupUserAgentData(const std::string& text) {
    std::string out;
    bool afterSpace = true;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsSpace(c)) {
            if (afterSpace) continue;
            out += c;
            afterSpace = true;
        } else if (c == '(' || c == ')' || c == '/') {
            if (afterSpace || i + 1 == text.size()) continue;
            out += ' ';
            afterSpace = true;
        } else if (c == ',' || c == '.') {
            out += '_';
            afterSpace = false;
        } else {
            out += c;
            afterSpace = false;
        }
    }
    return out;
}

std::string ZephylWebFramework::GetOperatingSystemString(const engine::DeviceInfo& device) {
    std::string system = device.operatingSystem;
    // On Android the text from the first slash on is cut, so "Android OS 13 / API-33" gives
    // "Android OS 13". Without a slash, find returns npos and substr keeps the whole text.
    if (device.platform.find("Android") != std::string::npos) system = Trim(system.substr(0, system.find('/')));
    return CleanupUserAgentData(system);
}

std::string ZephylWebFramework::GetDeviceModelString(const engine::DeviceInfo& device) {
    return CleanupUserAgentData(device.model);
}

std::string ZephylWebFramework::GetPlatformUserAgentComment(const engine::DeviceInfo& device) {
    const std::string system = GetOperatingSystemString(device);
    const std::string model = GetDeviceModelString(device);
    const std::string& p = device.platform;
    // The search is case-sensitive and the first match below wins. A platform that matches none is
    // named as it stands.
    auto has = [&](const char* s) { return p.find(s) != std::string::npos; };
    if (has("OSX") || has("Mac")) return "(Macintosh; " + system + "; " + model + ")";
    if (has("Windows")) return "(Windows; " + system + "; " + model + ")";
    if (has("IPhone") || has("iOS") || has("iPhone")) {
        // The tablet is told apart by its model, since the platform names tested above do not
        // distinguish it.
        std::string kind = device.model.find("iPad") != std::string::npos ? "iPad" : "iPhone";
        return "(" + kind + "; CPU " + system + " like Mac OS X; " + model + ")";
    }
    if (has("Android")) return "(Linux; " + system + "; " + model + ")";
    return "(" + p + "; " + system + "; " + model + ")";
}

std::string ZephylWebFramework::GetDeviceType(const engine::DeviceInfo& device) { return device.isMobile ? "Mobile" : "Desktop"; }

std::vector<std::string> ZephylWebFramework::CreateUserAgent(const engine::DeviceInfo& device) {
    return {"Mozilla/5.0", GetPlatformUserAgentComment(device),
            std::string(ZephylRuntimeInfo::EngineName) + "Player/" + ZephylRuntimeInfo::EngineVersion, GetDeviceType(device),
            "ZephylSDK/" + ZephylRuntimeInfo::Version()};
}

std::string ZephylWebFramework::CreateUserAgentString(const engine::DeviceInfo& device) {
    std::string ua;
    for (auto& token : CreateUserAgent(device)) {
        if (!ua.empty()) ua += ' ';
        ua += token;
    }
    // Stripping comes after joining, so a platform name that went into the comment uncleaned is
    // covered too.
    return StripControlCharacters(ua);
}

const std::string& ZephylWebFramework::UserAgent() {
    // What the device reports at the first call is kept until the program ends.
    static const std::string ua = CreateUserAgentString(engine::Platform::device());
    return ua;
}

} // namespace QuillfenZephylSDK
