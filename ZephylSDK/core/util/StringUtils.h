#pragma once
// String helpers: truncation, snake case, list printing and newline normalisation.
// Lengths count characters (UTF-8 code points), so a cut never splits a character.
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/ZephylText.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace QuillfenZephylSDK {

class StringUtils {
public:
    enum class ToSnakeCaseFlags : uint32_t { None = 0, SeparateConsecutiveUppercase = 1, Everything = 1 };

    static ZephylText Truncate(const ZephylText& str, int length, const std::string& sequence = "...");
    static ZephylText TruncateReverse(const ZephylText& str, int length, const std::string& sequence = "...");
    // Every character outside 7-bit ASCII becomes "?".
    static ZephylText ToASCII(const ZephylText& str);
    static ZephylText ToSnakeCase(const ZephylText& str, ToSnakeCaseFlags flags = ToSnakeCaseFlags::None);
    // Every line ending (CR LF, LF CR, lone CR) becomes one LF. Null raises for "value".
    static std::string SimplifyNewlines(const ZephylText& value);

    // Appends the invariant text of a value, or "{ a, b }" for a list (nested lists nest).
    template <class T> static std::string& AppendObject(std::string& sb, const T& value);
    // Null builder raises for "sb", null list for "list".
    template <class T> static std::string* AppendList(std::string* sb, const std::vector<T>* list);

    static size_t CharacterCount(const std::string& s);

private:
    template <class T> struct IsVector : std::false_type {};
    template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T> struct IsOptional : std::false_type {};
    template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
};

template <class T> std::string& StringUtils::AppendObject(std::string& sb, const T& value) {
    using V = std::decay_t<T>;
    if constexpr (IsVector<V>::value) {
        AppendList(&sb, &value);
    } else if constexpr (IsOptional<V>::value) {
        if (value) AppendObject(sb, *value);
    } else if constexpr (std::is_same_v<V, std::nullptr_t>) {
    } else if constexpr (std::is_same_v<V, bool>) {
        sb += value ? "True" : "False";
    } else if constexpr (std::is_same_v<V, char>) {
        sb += value;
    } else if constexpr (std::is_arithmetic_v<V>) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, value);
        sb.append(buf, r.ptr);
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        sb += std::string_view(value);
    } else if constexpr (std::is_pointer_v<V>) {
        if (value) AppendObject(sb, *value);
    } else {
        sb += ToString(value);   // found by argument-dependent lookup
    }
    return sb;
}

template <class T> std::string* StringUtils::AppendList(std::string* sb, const std::vector<T>* list) {
    if (!sb) throw ZephylArgumentNullError("sb");
    if (!list) throw ZephylArgumentNullError("list");
    *sb += "{ ";
    for (size_t i = 0; i < list->size(); ++i) {
        if (i > 0) *sb += ", ";
        AppendObject(*sb, (*list)[i]);
    }
    *sb += " }";
    return sb;
}

constexpr StringUtils::ToSnakeCaseFlags operator|(StringUtils::ToSnakeCaseFlags a, StringUtils::ToSnakeCaseFlags b) {
    return StringUtils::ToSnakeCaseFlags(uint32_t(a) | uint32_t(b));
}

} // namespace QuillfenZephylSDK
