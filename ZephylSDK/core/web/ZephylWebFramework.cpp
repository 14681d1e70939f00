#include "ZephylSDK/core/web/ZephylWebFramework.h"

#include "ZephylSDK/core/ZephylRuntimeInfo.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <mutex>

namespace QuillfenZephylSDK {
namespace {

void EnsureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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

struct Exchange {
    ZephylWebFramework::Answer answer;
    std::string body;
    int64_t maxBytes = 0;   // 0: no cap
    bool tooLarge = false;
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {   // a new status line (after a 100 Continue too)
        ex->answer = {};
        auto sp = line.find(' ');
        if (sp != std::string::npos) {
            auto sp2 = line.find(' ', sp + 1);
            ex->answer.status = std::strtoll(line.c_str() + sp + 1, nullptr, 10);
            ex->answer.reasonPhrase = sp2 == std::string::npos ? "" : Trim(line.substr(sp2 + 1));
        }
        ex->body.clear();
    } else if (auto colon = line.find(':'); colon != std::string::npos && Lower(line.substr(0, colon)) == "location") {
        ex->answer.location = Trim(line.substr(colon + 1));
    }
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    size_t n = size * count;
    if (ex->maxBytes > 0 && int64_t(ex->body.size() + n) > ex->maxBytes) {
        ex->tooLarge = true;
        return 0;   // stops the transfer
    }
    ex->body.append(data, n);
    return n;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

} // namespace

ZephylWebFramework::ZephylWebFramework(std::string trustedCertificatesFile)
    : trustedCertificatesFile_(std::move(trustedCertificatesFile)) {
    EnsureCurlInitialised();
}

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

ZephylWebFramework::RedirectStep ZephylWebFramework::CreateRedirectRequest(const ZephylWebRequest& answered, const Answer& answer) {
    ZephylWebRequest next = answered;
    switch (answer.status) {
    case 300: return {std::nullopt, "Ambiguous redirect."};
    case 301:
    case 302:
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
    if (SchemeOf(answered.Url) == "https" && scheme == "http") return {std::nullopt, "Redirect from https to http refused."};
    next.Url = target;
    next.MaxRedirectCount = answered.MaxRedirectCount - 1;
    return {std::move(next), ""};
}

std::string ZephylWebFramework::CreateTooLargeMessage(int64_t maxBytes) {
    return "The answer is larger than the " + std::to_string(maxBytes) + " bytes allowed.";
}

void ZephylWebFramework::SendWebRequest(const ZephylWebRequest& request, ZephylWebCallback onDone) {
    // The worker keeps its own copies; the callback is posted back to the main thread. A
    // failure on the worker is an answer too, so the caller always hears back once.
    auto self = std::make_shared<ZephylWebFramework>(trustedCertificatesFile_);
    engine::RunInBackground([self, request] {
                                try {
                                    return self->Execute(request);
                                } catch (const std::exception& e) {
                                    engine::Log::Error(std::string("ZephylWebFramework: ") + e.what());
                                    return ZephylWebResponse(0, e.what(), "");
                                }
                            },
                            [onDone = std::move(onDone)](ZephylWebResponse response) mutable {
                                if (onDone) onDone(std::move(response));
                            });
}

ZephylWebResponse ZephylWebFramework::Execute(const ZephylWebRequest& original) const {
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());   // one handle: the chain reuses connections
    ZephylWebRequest request = original;
    auto fail = [](int64_t status, const std::string& reason, const std::string& message) {
        engine::Log::Error("ZephylWebFramework: " + message);
        std::string description = reason.empty() ? message : reason + " - " + message;
        return ZephylWebResponse(status, description, "");
    };
    if (!curl) return fail(0, "", "Could not create an HTTP handle.");

    // One time-out for the whole chain of exchanges, redirects included.
    using Clock = std::chrono::steady_clock;
    const bool timed = request.TimeoutSeconds > 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(timed ? request.TimeoutSeconds : 0);
    const int64_t maxBytes = MaxAnswerBytes;
    for (;;) {
        long leftMs = 0;
        if (timed) {
            leftMs = long(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
            if (leftMs <= 0) return fail(0, "", CreateTimeoutMessage(request.TimeoutSeconds));
        }
        if (!IsAllowedUrl(request.Url)) return fail(0, "", "Only http and https URLs can be requested.");
        CURL* h = curl.get();
        curl_easy_reset(h);
        Exchange ex;
        ex.maxBytes = maxBytes;
        char errors[CURL_ERROR_SIZE] = {0};
        std::unique_ptr<curl_slist, SlistDeleter> headers;
        auto addHeader = [&](const std::string& line) { headers.reset(curl_slist_append(headers.release(), line.c_str())); };
        addHeader("User-Agent: " + UserAgent());
        addHeader("Accept: */*");
        addHeader("Expect:");
        if (request.Data) addHeader("Content-Type: application/json; charset=utf-8");

        curl_easy_setopt(h, CURLOPT_URL, request.Url.c_str());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "gzip");
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!trustedCertificatesFile_.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, trustedCertificatesFile_.c_str());
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errors);
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &ex);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &ex);
        if (timed) curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, leftMs);
        if (maxBytes > 0) curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));

        const std::string& method = request.Method;
        if (method == ZephylWebMethod::Get && !request.Data) {
            curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        } else if (method == "HEAD" && !request.Data) {
            curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        } else {
            if (request.Data || method == ZephylWebMethod::Post) {
                const std::string& body = TextOrEmpty(request.Data);
                curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
                curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
            }
            if (method != ZephylWebMethod::Post) curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, StripControlCharacters(method).c_str());
        }

        CURLcode code = curl_easy_perform(h);
        if (code != CURLE_OK) {
            if (ex.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return fail(0, "", CreateTooLargeMessage(maxBytes));
            if (code == CURLE_OPERATION_TIMEDOUT) return fail(0, "", CreateTimeoutMessage(request.TimeoutSeconds));
            std::string message = curl_easy_strerror(code);
            if (errors[0] && message != errors) message += std::string(" - ") + errors;
            return fail(0, "", message);
        }
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        ex.answer.status = status;

        if (IsRedirectStatusCode(status)) {
            if (request.MaxRedirectCount == 0) return fail(status, ex.answer.reasonPhrase, "Redirect limit exceeded.");
            RedirectStep step = CreateRedirectRequest(request, ex.answer);
            if (!step.error.empty()) return fail(status, ex.answer.reasonPhrase, step.error);
            if (step.request) {
                request = std::move(*step.request);
                continue;
            }
        }
        return ZephylWebResponse(status, ex.answer.reasonPhrase, std::move(ex.body));
    }
}

// User agent --------------------------------------------------------------------------

std::string ZephylWebFramework::StripControlCharacters(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text)
        if (c >= 0x20 && c != 0x7F) out += char(c);
    return out;
}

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
    auto has = [&](const char* s) { return p.find(s) != std::string::npos; };
    if (has("OSX") || has("Mac")) return "(Macintosh; " + system + "; " + model + ")";
    if (has("Windows")) return "(Windows; " + system + "; " + model + ")";
    if (has("IPhone") || has("iOS") || has("iPhone")) {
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
    return StripControlCharacters(ua);
}

const std::string& ZephylWebFramework::UserAgent() {
    static const std::string ua = CreateUserAgentString(engine::Platform::device());
    return ua;
}

} // namespace QuillfenZephylSDK
