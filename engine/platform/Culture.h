#pragma once
#include "engine/platform/Clock.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The device's culture (language and region, as "en-US"), over ICU.
class Culture {
public:
    // The current culture: set by `SetCurrent`, else taken from $LANG, else "en-US".
    static std::string current();
    static void SetCurrent(std::string name);
    // Two-letter language of the current culture ("en").
    static std::string language();

    // Formats with a .NET-style custom pattern ("d/MMM/yy"): letters as in ICU patterns,
    // "/" is the culture's date separator and ":" its time separator.
    static std::string FormatDate(const DateTime& date, std::string_view pattern, std::string_view culture = {});
    static std::string DateSeparator(std::string_view culture = {});
    static std::string ToUpper(std::string_view text, std::string_view culture = {});
    // Whole number with the culture's thousands separators ("n0"): 1234567 -> "1,234,567".
    static std::string FormatN0(double value, std::string_view culture = {});
};

} // namespace engine
