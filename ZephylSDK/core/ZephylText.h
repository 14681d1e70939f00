#pragma once
#include <optional>
#include <string>

namespace QuillfenZephylSDK {

// A text that may be null. The backend tells "absent" from "empty" in places, so the
// records and helpers keep the difference: std::nullopt is the null text.
using ZephylText = std::optional<std::string>;

inline const std::string& TextOrEmpty(const ZephylText& t) {
    static const std::string empty;
    return t ? *t : empty;
}
inline bool IsNullOrEmpty(const ZephylText& t) { return !t || t->empty(); }
// Not blank: at least one character that is not white space.
bool IsNullOrWhiteSpace(const ZephylText& t);
bool IsNullOrWhiteSpace(std::string_view t);

} // namespace QuillfenZephylSDK
