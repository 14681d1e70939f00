#pragma once
// The backend's dates: "yyyy-MM-dd HH:mm:ss" texts, read as 64-bit ticks (100 ns units since
// 0001-01-01 00:00:00) exactly as written; no time-zone conversion is applied.
#include "ZephylSDK/core/ZephylText.h"
#include "engine/platform/Clock.h"

#include <cstdint>
#include <string>

namespace QuillfenZephylSDK {

class DateTimeUtils {
public:
    static constexpr const char* Format = "yyyy-MM-dd HH:mm:ss";
    static inline const engine::DateTime DefaultFallbackDateTime{};   // 0001-01-01 00:00:00, 0 ticks
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = 10000000;
    static constexpr int64_t TicksPerDay = 864000000000;
    static constexpr int64_t MaxTicks = 3155378975999999999;        // 9999-12-31 23:59:59.9999999

    // Cuts a fraction of a second written after the seconds (a last "." beyond index 18).
    static std::string StripFraction(const std::string& str);

    // Parses exactly against the format (tokens yyyy, MM, dd, HH, mm, ss; anything else must
    // match literally); `fallback` for null texts or formats and for any failure.
    static int64_t ParseTicks(const ZephylText& str, const ZephylText& format, int64_t fallback);
    static int64_t ParseTicks(const ZephylText& str) { return ParseTicks(str, std::string(Format), 0); }
    static engine::DateTime ParseDateTime(const ZephylText& str, const ZephylText& format, const engine::DateTime& fallback);
    static engine::DateTime ParseDateTime(const ZephylText& str) {
        return ParseDateTime(str, std::string(Format), DefaultFallbackDateTime);
    }

    // The date of `ticks` in the format; null for a null format or ticks outside the calendar.
    static ZephylText ParseDateTimeString(int64_t ticks, const ZephylText& format);
    static ZephylText ParseDateTimeString(int64_t ticks) { return ParseDateTimeString(ticks, std::string(Format)); }
    static ZephylText ParseDateTimeString(const engine::DateTime& date) { return ParseDateTimeString(ToTicks(date)); }

    // Whole milliseconds since 1970-01-01 00:00:00 UTC of a UTC date-time, truncated toward zero.
    static int64_t ParseUtcUnixTimeMilliseconds(const engine::DateTime& utc);

    // The short time, " - " and the short date, in the device's current culture.
    static std::string GetDateTimeDisplayString(const engine::DateTime& date);

    static int64_t ToTicks(const engine::DateTime& date);
    static engine::DateTime FromTicks(int64_t ticks);
    static bool IsValid(const engine::DateTime& date);
};

} // namespace QuillfenZephylSDK
