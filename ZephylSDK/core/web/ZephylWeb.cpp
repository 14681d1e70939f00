#include "ZephylSDK/core/web/ZephylWeb.h"

#include "ZephylSDK/core/util/LogUtils.h"
#include "ZephylSDK/core/records/ZephylJson.h"
#include "ZephylSDK/core/web/ZephylWebFramework.h"

#include <array>
#include <regex>
#include <string_view>

namespace QuillfenZephylSDK {
namespace {

std::shared_ptr<IZephylWebFramework>& CurrentFramework() {
    static std::shared_ptr<IZephylWebFramework> framework = std::make_shared<ZephylWebFramework>();
    return framework;
}

constexpr std::array<std::string_view, 5> kSecretKeys{"key", "email", "advertising_id", "redemption_code", "png_code"};

bool IsSecretKey(std::string_view k) {
    for (auto s : kSecretKeys)
        if (k == s) return true;
    return false;
}

const std::regex& EmailPattern() {
    static const std::regex re(R"([A-Za-z0-9._%+\-]+@[A-Za-z0-9\-]+(\.[A-Za-z0-9\-]+)+)");
    return re;
}

void RedactTree(ZephylJson& node) {
    if (node.is_object()) {
        for (auto& [k, v] : node.items()) {
            if (IsSecretKey(k) && !v.is_null()) v = ZephylWeb::RedactedValue;
            else RedactTree(v);
        }
    } else if (node.is_array()) {
        for (auto& v : node) RedactTree(v);
    } else if (node.is_string()) {
        node = std::regex_replace(node.get<std::string>(), EmailPattern(), ZephylWeb::RedactedValue);
    }
}

// Every JSON object embedded in the text (a request or response line holds one body).
std::string RedactEmbeddedJson(const std::string& text) {
    auto open = text.find('{');
    auto close = text.rfind('}');
    if (open == std::string::npos || close == std::string::npos || close < open) return text;
    ZephylJson tree = ZephylJson::parse(text.begin() + std::ptrdiff_t(open), text.begin() + std::ptrdiff_t(close) + 1, nullptr, false);
    if (tree.is_discarded()) return text;
    RedactTree(tree);
    return text.substr(0, open) + tree.dump() + text.substr(close + 1);
}

} // namespace

IZephylWebFramework* ZephylWeb::Framework() { return CurrentFramework().get(); }

void ZephylWeb::SetFramework(std::shared_ptr<IZephylWebFramework> framework) { CurrentFramework() = std::move(framework); }

std::shared_ptr<IZephylWebFramework> ZephylWeb::CreateFrameworkOfType(ZephylWebFrameworkType type) {
    switch (type) {
    case ZephylWebFrameworkType::Zephyl: return std::make_shared<ZephylWebFramework>();
    default: return nullptr;   // the engine has no web request of its own
    }
}

void ZephylWeb::SetFrameworkType(ZephylWebFrameworkType type) { SetFramework(CreateFrameworkOfType(type)); }

ZephylWebResponse ZephylWeb::CreateMissingFrameworkResponse() {
    return ZephylWebResponse(0, "ZephylWeb is missing framework. Set it via SetFrameworkType.", "");
}

void ZephylWeb::SendWebRequest(const ZephylWebRequest& request, ZephylWebCallback onDone) {
    if (HasFlag(LogFlags, ZephylWebLogFlags::Requests)) LogRequest(request);
    WaitForResponse(request, [onDone = std::move(onDone)](ZephylWebResponse response) {
        if (HasFlag(LogFlags, ZephylWebLogFlags::Responses)) LogResponse(response);
        if (onDone) onDone(std::move(response));
    });
}

void ZephylWeb::WaitForResponse(const ZephylWebRequest& request, ZephylWebCallback onDone) {
    std::shared_ptr<IZephylWebFramework> framework = CurrentFramework();   // kept for the request's life
    if (!framework) {
        onDone(CreateMissingFrameworkResponse());
        return;
    }
    framework->SendWebRequest(request, [framework, onDone = std::move(onDone)](ZephylWebResponse r) { onDone(std::move(r)); });
}

void ZephylWeb::LogRequest(const ZephylWebRequest& request) {
    LogUtils::Log("#00FFFF", "ZephylWebRequest", RedactForLog(request.ToString()));
}

void ZephylWeb::LogResponse(const ZephylWebResponse& response) {
    LogUtils::Log("#FFFF00", "ZephylWebResponse", RedactForLog(response.ToString()));
}

std::string ZephylWeb::RedactForLog(const std::string& text) {
    std::string out = RedactEmbeddedJson(text);
    // Whatever is left outside a parsable body: mask key-value pairs and e-mail addresses.
    static const std::regex pairs(R"re("(key|email|advertising_id|redemption_code|png_code)"\s*:\s*"(\\.|[^"\\])*")re");
    out = std::regex_replace(out, pairs, "\"$1\":\"***\"");
    return std::regex_replace(out, EmailPattern(), RedactedValue);
}

} // namespace QuillfenZephylSDK
