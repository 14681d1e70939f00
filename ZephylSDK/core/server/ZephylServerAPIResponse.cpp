/*
 * Turns a backend reply body into a JSON tree, a response code and a message, and offers helpers
 * that read single nodes of such a tree. The body constructor works in a fixed order: blank check,
 * nesting scan, UTF-8 repair, parse, then the two root members. Each early return leaves the later
 * members at their defaults. Root and Children hand out pointers into a tree they do not copy, so
 * those pointers last only as long as that tree stays alive and unchanged.
 */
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
    // A leading 0 must stand alone: "01" stops after the 0 and fails the final i == n test, while
    // "10" goes through digits().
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

// Accepts an optional sign and digits only. An empty string is fine: s[0] then reads the
// terminator and the size test returns false.
bool IsDecimalInteger(const std::string& s, int64_t& value) {
    size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    // from_chars takes a leading minus but not a plus, so a plus is stepped over. A value too
    // large for 64 bits comes back as an error code and gives false.
    const char* b = s.data() + (s[0] == '+' ? 1 : 0);
    auto r = std::from_chars(b, s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The length of the well-formed UTF-8 sequence at `i`, or 0.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    // Reading past the end yields 0, which no continuation range accepts, so a sequence cut off by
    // the end of the text counts as malformed.
    auto at = [&](size_t k) { return k < s.size() ? uint8_t(s[k]) : uint8_t(0); };
    auto cont = [&](size_t k, uint8_t low = 0x80, uint8_t high = 0xBF) { return at(k) >= low && at(k) <= high; };
    uint8_t c = at(i);
    if (c < 0x80) return 1;
    // The narrowed ranges here and below reject overlong forms (C0, C1, E0 before A0, F0 before
    // 90), surrogates (ED after 9F) and values above U+10FFFF (F4 after 8F).
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c == 0xE0) return cont(i + 1, 0xA0) && cont(i + 2) ? 3 : 0;
    if (c == 0xED) return cont(i + 1, 0x80, 0x9F) && cont(i + 2) ? 3 : 0;
    if (c >= 0xE1 && c <= 0xEF) return cont(i + 1) && cont(i + 2) ? 3 : 0;
    if (c == 0xF0) return cont(i + 1, 0x90) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    if (c == 0xF4) return cont(i + 1, 0x80, 0x8F) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    return 0;
}

} // namespace

std::string ZephylServerAPIResponse::ReplaceInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t n = Utf8SequenceLength(text, i);
        // Advancing one byte lets the next byte be tried as a new start. E2 82 followed by "A"
        // gives two U+FFFD and then "A".
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

bool ZephylServerAPIResponse::NestsDeeperThan(std::string_view json, int limit) {
    int depth = 0;
    for (size_t i = 0; i < json.size(); ++i) {
        char c = json[i];
        if (c == '"') {
            // Brackets inside strings do not count. The character after a backslash is skipped so
            // that an escaped quote does not end the string early.
            for (++i; i < json.size() && json[i] != '"'; ++i)
                if (json[i] == '\\') ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

ZephylServerAPIResponse::ZephylServerAPIResponse(const std::string& rawBody) {
    if (IsNullOrWhiteSpace(std::string_view(rawBody))) return;
    // Scanning the raw body is enough, because the repair below replaces only bytes from 0x80 up
    // and leaves quotes, backslashes and brackets as they are.
    if (NestsDeeperThan(rawBody, MaxNestingDepth)) {
        engine::Log::Exception("ZephylServerAPIResponse: the response body nests deeper than " + std::to_string(MaxNestingDepth) +
                               " levels and is not read.");
        return;
    }
    const std::string body = ReplaceInvalidUtf8(rawBody);
    // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
    ZephylJson tree = ZephylJson::parse(body, nullptr, false);
    if (tree.is_discarded()) {
        engine::Log::Exception("ZephylServerAPIResponse: the response body is not JSON.");
        return;
    }
    // Stored before the null test, so a body of just null still leaves Json set, with Message
    // empty rather than null.
    Json = std::move(tree);
    if (Json->is_null()) return;
    ResponseCode = ParseResponseCode(Root(ReturnValueKeys::ResponseCode));
    Message = ZephylJsonReader::NodeText(Root(ReturnValueKeys::Message));
}

const ZephylJson* ZephylServerAPIResponse::Root(const char* key) const {
    return Json ? ZephylJsonReader::Get(*Json, key) : nullptr;
}

// Tries, in order, a whole float, a code name, a decimal number and last the first letter of the
// text.
ZephylConnectResponseCode ZephylServerAPIResponse::ParseResponseCode(const ZephylJson* node) {
    using Code = ZephylConnectResponseCode;
    if (!node || node->is_null()) return Code::EUnknown;
    // A whole number sent as a float ("response_code": 1000.0) is that number.
    if (node->is_number_float()) {
        double value = node->get<double>();
        // The range is tested before the cast because converting an out-of-range double to int32_t
        // is undefined. A value such as 1000.5 falls through to the text path.
        if (std::isfinite(value) && value == std::trunc(value) && value >= std::numeric_limits<int32_t>::min() &&
            value <= std::numeric_limits<int32_t>::max())
            return Code(int32_t(value));
    }
    ZephylText text = node->is_structured() ? ZephylText(std::string()) : ZephylJsonReader::NodeText(node);
    if (IsNullOrWhiteSpace(text)) return Code::EUnknown;
    std::string compact;
    for (char c : *text)
        if (c != '_') compact += c;
    if (auto code = ZephylConnectResponseCodeExtensions::FindByName(compact)) return *code;
    int64_t number = 0;
    // Parsing into 64 bits first lets 3000000000 be read and then refused by the 32-bit range. A
    // number in range is cast without checking that a named code exists for it.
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
    // Set up front so that an unreadable value leaves the limit on with threshold 0; only a
    // missing or null node turns it off.
    enabled = true;
    threshold = 0;
    if (!node || node->is_null()) {
        enabled = false;
        return;
    }
    std::string text = node->is_string() ? node->get<std::string>() : node->is_number() ? node->dump() : std::string();
    float value = 0;
    // The grammar is checked first because from_chars alone would accept "inf" or "1." and would
    // stop quietly after the 5 in "5abc". A value too large for a float, such as 1e39, still fails
    // below and is logged.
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
