/*
 * Turns loosely typed backend fields into C++ values, so that a number sent as text or a missing
 * key gives a value instead of an exception. Get folds an absent key and a JSON null into a null
 * pointer, and most readers start from it or from the node it returns. Numbers held in text are
 * parsed in one place, TryParseInvariantNumber.
 */
#include "ZephylSDK/core/records/ZephylJsonReader.h"

#include "ZephylSDK/core/util/DateTimeUtils.h"
#include "ZephylSDK/core/ReturnValues.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace QuillfenZephylSDK {

// The pointer refers into `obj`, so use it only while that tree lives and is unchanged.
const ZephylJson* ZephylJsonReader::Get(const ZephylJson& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

ZephylText ZephylJsonReader::NodeText(const ZephylJson* node) {
    if (!node || node->is_null()) return std::nullopt;
    switch (node->type()) {
    case ZephylJson::value_t::string: return node->get_ref<const std::string&>();
    case ZephylJson::value_t::boolean: return std::string(node->get<bool>() ? "True" : "False");
    case ZephylJson::value_t::number_integer: return std::to_string(node->get<int64_t>());
    case ZephylJson::value_t::number_unsigned: return std::to_string(node->get<uint64_t>());
    // dump writes short digits that read back to the same value, such as 1.5, where std::to_string
    // would give 1.500000.
    case ZephylJson::value_t::number_float: return node->dump();
    default: return std::string();
    }
}

ZephylText ZephylJsonReader::IdText(const ZephylJson& obj, const char* key) {
    if (!obj.is_object()) return std::string();
    auto it = obj.find(key);
    if (it == obj.end()) return std::string();
    if (it->is_null()) return std::string(ReturnValues::Null);
    return NodeText(&*it);
}

ZephylText ZephylJsonReader::Url(const ZephylJson& obj, const char* key) {
    return ReturnValues::ParseNullable(Text(obj, key));
}

bool ZephylJsonReader::Flag(const ZephylJson& obj, const char* key) {
    const ZephylJson* node = Get(obj, key);
    if (!node) return false;
    if (node->is_boolean()) return node->get<bool>();
    return node->is_string() && ReturnValues::IsTrue(std::string_view(node->get_ref<const std::string&>()));
}

int64_t ZephylJsonReader::Date(const ZephylJson& obj, const char* key, int64_t fallback) {
    return DateTimeUtils::ParseTicks(Text(obj, key), DateTimeUtils::Format, fallback);
}

// The text must be a number to its last character once outer blanks are cut: " 12.5 " gives 12.5,
// while "1,000" stops at the comma and fails. Infinity and NaN fail too. `value` may have been
// written even on failure, so read it only on true.
bool ZephylJsonReader::TryParseInvariantNumber(std::string_view text, double& value) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || (text[b] >= '\t' && text[b] <= '\r'))) ++b;
    while (e > b && (text[e - 1] == ' ' || (text[e - 1] >= '\t' && text[e - 1] <= '\r'))) --e;
    if (b == e) return false;
    if (text[b] == '+') ++b;
    auto r = std::from_chars(text.data() + b, text.data() + e, value, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == text.data() + e && std::isfinite(value);
}

bool ZephylJsonReader::TryNumber(const ZephylJson* node, double& value) {
    if (!node) return false;
    if (node->is_number()) {
        value = node->get<double>();
        return true;
    }
    if (node->is_string()) return TryParseInvariantNumber(node->get_ref<const std::string&>(), value);
    return false;
}

int32_t ZephylJsonReader::NodeInt(const ZephylJson* node) {
    if (node && node->is_number_integer()) {
        int64_t v = node->get<int64_t>();
        // Above the signed range `v` has wrapped: 2^63 would read as negative and clamp to the
        // minimum, so the maximum is returned here.
        if (node->is_number_unsigned() && node->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            return std::numeric_limits<int32_t>::max();
        return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    }
    double v;
    if (!TryNumber(node, v)) return 0;
    v = std::trunc(v);
    // Converting a double outside the int32_t range is undefined, so both ends are handled first;
    // -3.7 becomes -3 and 3e9 becomes 2147483647.
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

float ZephylJsonReader::NodeFloat(const ZephylJson* node) {
    double v;
    return TryNumber(node, v) ? float(v) : 0.0f;
}

} // namespace QuillfenZephylSDK
