/*
 * Supplies the current time and converts between time points and calendar fields. While a pin is
 * set, NowPoint and Now take their time from it and never ask the system; UtcNow follows through
 * NowPoint. Release drops the pin.
 */
#include "engine/platform/Clock.h"

#include <ctime>

namespace engine {
namespace {
struct Pinned {
    Clock::TimePoint utc;
    int offsetMinutes;
};
std::optional<Pinned>& Pin() { static std::optional<Pinned> p; return p; }

DateTime FromTm(const std::tm& tm, int ms) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms};
}
int Millis(Clock::TimePoint t) {
    // The remainder is negative before 1970, so -1 ms becomes 999, counted from the second that
    // ToUtc rounds down to.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
    return int(ms < 0 ? ms + 1000 : ms);
}
} // namespace

Clock::TimePoint Clock::NowPoint() { return Pin() ? Pin()->utc : std::chrono::system_clock::now(); }

DateTime Clock::UtcNow() { return ToUtc(NowPoint()); }

DateTime Clock::Now() {
    // Shifting first and then converting as UTC gives local fields: 23:30 with an offset of 60
    // reads 00:30 the next day.
    if (Pin()) return ToUtc(Pin()->utc + std::chrono::minutes(Pin()->offsetMinutes));
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromTm(tm, Millis(now));
}

void Clock::Set(TimePoint utc, int utcOffsetMinutes) { Pin() = Pinned{utc, utcOffsetMinutes}; }
void Clock::Set(const DateTime& utc, int utcOffsetMinutes) { Set(FromUtc(utc), utcOffsetMinutes); }
void Clock::Release() { Pin().reset(); }

DateTime Clock::ToUtc(TimePoint t) {
    auto seconds = std::chrono::floor<std::chrono::seconds>(t);
    std::time_t tt = std::chrono::system_clock::to_time_t(seconds);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    return FromTm(tm, Millis(t));
}

Clock::TimePoint Clock::FromUtc(const DateTime& d) {
    using namespace std::chrono;
    auto days = sys_days{year{d.year} / month{unsigned(d.month)} / day{unsigned(d.day)}};
    // Time fields past their range carry over: hour 24 gives midnight of the next day.
    return TimePoint(days) + hours(d.hour) + minutes(d.minute) + seconds(d.second) + milliseconds(d.millisecond);
}

} // namespace engine
