#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace engine {

// A calendar date and time of day, with no time zone attached.
struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    auto operator<=>(const DateTime&) const = default;
};

// The wall clock: "now" in local time and in UTC. Tests pin it with `Set`.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint NowPoint();
    static DateTime Now();      // local time
    static DateTime UtcNow();

    // Pins the clock at `utc`, with the local time zone `utcOffsetMinutes` ahead of UTC.
    static void Set(TimePoint utc, int utcOffsetMinutes = 0);
    static void Set(const DateTime& utc, int utcOffsetMinutes = 0);
    static void Release();      // back to the system clock and time zone

    static DateTime ToUtc(TimePoint t);
    static TimePoint FromUtc(const DateTime& d);
};

} // namespace engine
