/*
 * Converts between date texts, calendar fields and 64-bit ticks, and formats a date for display.
 * Ticks are the common form: parsing fills the fields, validates them and calls ToTicks, while
 * FromTicks leads back to fields for callers and for writing. NextToken splits the format for both
 * reading and writing. ToTicks and FromTicks do not check their input, so fields must satisfy
 * IsValid and ticks must lie in 0 to MaxTicks beforehand.
 */
#include "ZephylSDK/core/util/DateTimeUtils.h"

#include "engine/platform/Culture.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace QuillfenZephylSDK {
namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from 0001-01-01 to the given date (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int64_t yy = y - 1;
    // Counts the leap days of the whole years before y; the leap day of y itself is added below
    // once February has passed. For 2024-03-01 this gives 738885 + 59 + 0, then 1 more, so 738945.
    int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400 + before[m - 1] + (d - 1);
    if (m > 2 && IsLeap(y)) ++days;
    return days;
}

struct Token { char letter; int width; };

// The next token of a format at `i`: a run of one pattern letter, or a literal (letter 0).
Token NextToken(const std::string& f, size_t i) {
    char c = f[i];
    if (c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'm' || c == 's') {
        int n = 0;
        while (i + n < f.size() && f[i + n] == c) ++n;
        return {c, n};
    }
    return {0, 1};
}

// On failure pos stays where it was, though value may hold part of the number.
bool ReadDigits(const std::string& s, size_t& pos, int width, int& value) {
    if (pos + size_t(width) > s.size()) return false;
    value = 0;
    for (int k = 0; k < width; ++k) {
        char c = s[pos + size_t(k)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += size_t(width);
    return true;
}

void WriteDigits(std::string& out, int value, int width) {
    std::string d = std::to_string(value);
    // Pads but never cuts: 5 at width 4 gives "0005", and 2024 at width 2 stays "2024".
    if (int(d.size()) < width) out.append(size_t(width) - d.size(), '0');
    out += d;
}

} // namespace

bool DateTimeUtils::IsValid(const engine::DateTime& t) {
    // The month test must come before DaysInMonth, which relies on it; && stops there when the
    // month is out of range.
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 &&
           t.second >= 0 && t.second < 60 && t.millisecond >= 0 && t.millisecond < 1000;
}

int64_t DateTimeUtils::ToTicks(const engine::DateTime& t) {
    int64_t days = DaysFromCivil(t.year, t.month, t.day);
    int64_t seconds = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
    return seconds * TicksPerSecond + int64_t(t.millisecond) * TicksPerMillisecond;
}

engine::DateTime DateTimeUtils::FromTicks(int64_t ticks) {
    engine::DateTime t;
    int64_t days = ticks / TicksPerDay;
    int64_t rest = ticks % TicksPerDay;
    // Years of 400, 100, 4 and 1 from 0001-01-01.
    int64_t n400 = days / 146097; days %= 146097;
    // A 400-year cycle has one day more than four centuries of 36524 days, so its last day would
    // give 4 and is held in the fourth century. Day 146096 takes this path and comes out as
    // 0400-12-31.
    int64_t n100 = days / 36524; if (n100 == 4) n100 = 3; days -= n100 * 36524;
    int64_t n4 = days / 1461; days %= 1461;
    // The same happens on the last day of a leap year, where 1460 / 365 gives 4.
    int64_t n1 = days / 365; if (n1 == 4) n1 = 3; days -= n1 * 365;
    t.year = int(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
    t.month = 1;
    while (days >= DaysInMonth(t.year, t.month)) days -= DaysInMonth(t.year, t.month++);
    t.day = int(days) + 1;
    t.hour = int(rest / (3600 * TicksPerSecond));
    t.minute = int(rest / (60 * TicksPerSecond) % 60);
    t.second = int(rest / TicksPerSecond % 60);
    // Ticks below a millisecond are dropped, so MaxTicks comes back as 999 ms.
    t.millisecond = int(rest / TicksPerMillisecond % 1000);
    return t;
}

std::string DateTimeUtils::StripFraction(const std::string& str) {
    auto dot = str.rfind('.');
    // 19 is the length of "yyyy-MM-dd HH:mm:ss", so "2024-03-01 10:20:30.123" loses ".123". Dots
    // at index 18 or earlier are left alone.
    if (dot != std::string::npos && dot > 18) return str.substr(0, 19);
    return str;
}

int64_t DateTimeUtils::ParseTicks(const ZephylText& str, const ZephylText& format, int64_t fallback) {
    if (!str || !format) return fallback;
    const std::string s = StripFraction(*str);
    const std::string& f = *format;
    // Fields the format does not mention keep their defaults; the format "yyyy" alone gives 1
    // January at midnight.
    engine::DateTime t;
    size_t pos = 0;
    for (size_t i = 0; i < f.size();) {
        Token tok = NextToken(f, i);
        if (tok.letter == 0) {
            if (pos >= s.size() || s[pos] != f[i]) return fallback;
            ++pos;
            ++i;
            continue;
        }
        int value = 0;
        // Reading needs exactly four y and two of each other letter, so a format with "yy" or a
        // single "d" gives the fallback.
        int width = tok.letter == 'y' ? 4 : 2;
        if (tok.width != width || !ReadDigits(s, pos, width, value)) return fallback;
        switch (tok.letter) {
        case 'y': t.year = value; break;
        case 'M': t.month = value; break;
        case 'd': t.day = value; break;
        case 'H': t.hour = value; break;
        case 'm': t.minute = value; break;
        case 's': t.second = value; break;
        }
        i += size_t(tok.width);
    }
    // Leftover text is a failure, and so is a date that does not exist, such as 2023-02-29.
    if (pos != s.size() || !IsValid(t)) return fallback;
    return ToTicks(t);
}

engine::DateTime DateTimeUtils::ParseDateTime(const ZephylText& str, const ZephylText& format, const engine::DateTime& fallback) {
    // A valid date never has negative ticks, so -1 tells failure apart from 0001-01-01, whose
    // ticks are 0.
    constexpr int64_t kNone = -1;
    int64_t ticks = ParseTicks(str, format, kNone);
    return ticks == kNone ? fallback : FromTicks(ticks);
}

ZephylText DateTimeUtils::ParseDateTimeString(int64_t ticks, const ZephylText& format) {
    if (!format || ticks < 0 || ticks > MaxTicks) return std::nullopt;
    engine::DateTime t = FromTicks(ticks);
    const std::string& f = *format;
    std::string out;
    for (size_t i = 0; i < f.size();) {
        Token tok = NextToken(f, i);
        if (tok.letter == 0) {
            out += f[i++];
            continue;
        }
        int value = 0;
        switch (tok.letter) {
        case 'y': value = t.year; break;
        case 'M': value = t.month; break;
        case 'd': value = t.day; break;
        case 'H': value = t.hour; break;
        case 'm': value = t.minute; break;
        case 's': value = t.second; break;
        }
        // Unlike parsing, writing accepts a run of any length and uses it as the minimum width.
        WriteDigits(out, value, tok.width);
        i += size_t(tok.width);
    }
    return out;
}

int64_t DateTimeUtils::ParseUtcUnixTimeMilliseconds(const engine::DateTime& utc) {
    constexpr int64_t kUnixEpochTicks = 621355968000000000;
    int64_t delta = ToTicks(utc) - kUnixEpochTicks;
    return delta / TicksPerMillisecond;   // C++ division truncates toward zero
}

std::string DateTimeUtils::GetDateTimeDisplayString(const engine::DateTime& date) {
    icu::Locale locale(engine::Culture::current().c_str());
    std::unique_ptr<icu::DateFormat> time(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
    std::unique_ptr<icu::DateFormat> day(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    // ICU returns null when it cannot create a formatter, and the result is then empty.
    if (!time || !day) return "";
    // The date is shown as written: format it in UTC so no zone shifts it.
    time->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    // The formatter takes ownership of the zone, so each one needs its own instance.
    day->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    // ICU dates are doubles holding milliseconds since 1970.
    double ms = double(ParseUtcUnixTimeMilliseconds(date));
    icu::UnicodeString a, b;
    time->format(ms, a);
    day->format(ms, b);
    std::string sa, sb;
    a.toUTF8String(sa);
    b.toUTF8String(sb);
    return sa + " - " + sb;
}

} // namespace QuillfenZephylSDK
