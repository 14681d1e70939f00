#pragma once
// The backend's text values "true", "false" and "null".
#include "ZephylSDK/core/ZephylText.h"

#include <string_view>

namespace QuillfenZephylSDK {

class ReturnValues {
public:
    static constexpr const char* True = "true";
    static constexpr const char* False = "false";
    static constexpr const char* Null = "null";

    // Null, empty, or "null" in any letter case.
    static bool IsNull(const ZephylText& value) { return !value || IsNull(std::string_view(*value)); }
    static bool IsNull(std::string_view value);
    // "true" in any letter case.
    static bool IsTrue(const ZephylText& value) { return value && IsTrue(std::string_view(*value)); }
    static bool IsTrue(std::string_view value);
    static const char* StringifyBool(bool value) { return value ? True : False; }
    // Null when IsNull holds, else the value unchanged.
    static ZephylText ParseNullable(const ZephylText& value) { return IsNull(value) ? std::nullopt : value; }

    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

} // namespace QuillfenZephylSDK
