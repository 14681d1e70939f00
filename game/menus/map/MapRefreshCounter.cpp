/*
 * Shows the time left until the next local midnight as a text that counts down while it is
 * switched on. The target date is worked out once, by Start or Init, whichever comes first; after
 * that RefreshText compares it with the current clock.
 */
#include "game/menus/map/MapRefreshCounter.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cstdio>

namespace Korvella::Core {

namespace {

// Local date-times as points on one line (the zone does not matter for a difference).
engine::Clock::TimePoint Point(const engine::DateTime& local) { return engine::Clock::FromUtc(local); }

} // namespace

// 3661 seconds give 01:01:01. Hours are not wrapped at 24, and a negative count gives 00:00:00.
std::string MapRefreshCounter::FormatRemaining(long long seconds) {
    seconds = std::max(0LL, seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

void MapRefreshCounter::SetDates() {
    currentDate = engine::Clock::Now();
    // Rounding down to whole days gives today's midnight, and one day more gives the target: 23:30
    // on the 5th becomes 00:00 on the 6th.
    auto midnight = std::chrono::floor<std::chrono::days>(Point(currentDate));
    tomorrowDate = engine::Clock::ToUtc(midnight + std::chrono::days(1));
    started_ = true;
}

void MapRefreshCounter::Start() {
    if (!started_) SetDates();
}

void MapRefreshCounter::Init() {
    if (!started_) SetDates();   // opened before its first frame
    doCounting = true;
    elapsedTime = 0;
    RefreshText();
}

void MapRefreshCounter::Update() {
    if (!doCounting) return;
    elapsedTime += engine::Time::unscaledDeltaTime;
    if (elapsedTime > 1) RefreshText();
}

void MapRefreshCounter::RefreshText() {
    auto left = std::chrono::floor<std::chrono::seconds>(Point(tomorrowDate) - Point(engine::Clock::Now()));
    if (auto* label = timeText.lock()) label->text = FormatRemaining(left.count());
}

} // namespace Korvella::Core
