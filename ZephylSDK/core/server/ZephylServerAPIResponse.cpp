#include "ZephylSDK/core/server/ZephylServerAPIResponse.h"

#include "ZephylSDK/core/ReturnValueKeys.h"
#include "ZephylSDK/core/records/ZephylJsonReader.h"
#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace QuillfenZephylSDK {
namespace {

// The JSON number grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view s) {
    size_t i = 0, n = s.size();
    auto digits = [&] {
        size_t start = i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
        return i > start;
    };
    if (i < n && s[i] == '-') ++i;
    if (i < n && s[i] == '0') ++i;
    else if (!digits()) return false;
    if (i < n && s[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == n;
}

bool IsDecimalInteger(const std::string& s, int64_t& value) {
    size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    const char* b = s.data() + (s[0] == '+' ? 1 : 0);
    auto r = std::from_chars(b, s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

} // namespace

ZephylServerAPIResponse::ZephylServerAPIResponse(const std::string& body) {
    if (IsNullOrWhiteSpace(std::string_view(body))) return;
    ZephylJson tree = ZephylJson::parse(body, nullptr, false);
    if (tree.is_discarded()) {
        engine::Log::Exception("ZephylServerAPIResponse: the response body is not JSON.");
        return;
    }
    Json = std::move(tree);
    if (Json->is_null()) return;
    ResponseCode = ParseResponseCode(Root(ReturnValueKeys::ResponseCode));
    Message = ZephylJsonReader::NodeText(Root(ReturnValueKeys::Message));
}

const ZephylJson* ZephylServerAPIResponse::Root(const char* key) const {
    return Json ? ZephylJsonReader::Get(*Json, key) : nullptr;
}

ZephylConnectResponseCode ZephylServerAPIResponse::ParseResponseCode(const ZephylJson* node) {
    using Code = ZephylConnectResponseCode;
    if (!node || node->is_null()) return Code::EUnknown;
    ZephylText text = node->is_structured() ? ZephylText(std::string()) : ZephylJsonReader::NodeText(node);
    if (IsNullOrWhiteSpace(text)) return Code::EUnknown;
    std::string compact;
    for (char c : *text)
        if (c != '_') compact += c;
    if (auto code = ZephylConnectResponseCodeExtensions::FindByName(compact)) return *code;
    int64_t number = 0;
    if (!compact.empty() && IsDecimalInteger(compact, number) && number >= std::numeric_limits<int32_t>::min() &&
        number <= std::numeric_limits<int32_t>::max())
        return Code(int32_t(number));
    if (text->front() == 'i') return Code::IUnknown;
    return Code::EUnknown;
}

std::vector<const ZephylJson*> ZephylServerAPIResponse::Children(const ZephylJson* data) {
    std::vector<const ZephylJson*> children;
    if (!data || !data->is_structured()) return children;
    children.reserve(data->size());
    for (const auto& child : *data) children.push_back(&child);
    return children;
}

void ZephylServerAPIResponse::ParseMaxThreshold(const ZephylJson* node, bool& enabled, float& threshold) {
    enabled = true;
    threshold = 0;
    if (!node || node->is_null()) {
        enabled = false;
        return;
    }
    std::string text = node->is_string() ? node->get<std::string>() : node->is_number() ? node->dump() : std::string();
    float value = 0;
    if (IsJsonNumber(text)) {
        auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        if (r.ec == std::errc() && std::isfinite(value)) {
            threshold = value;
            return;
        }
    }
    engine::Log::Error("Invalid threshold: " + node->dump() + " - Defaulting to 0.");
}

} // namespace QuillfenZephylSDK
