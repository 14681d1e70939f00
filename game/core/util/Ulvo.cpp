/*
 * Angle and vector arithmetic, race-time and ordinal texts, and timed moves of UI rectangles.
 * Angles come in and go out in degrees and become radians just before the trigonometry. Three
 * tweens pass a small setter to one shared routine, while the sideways page slide runs its own
 * loop. They hold their target as a Ref and lock it again after a wait, because it may be
 * destroyed between frames.
 */
#include "game/core/util/Ulvo.h"

#include "engine/core/Time.h"
#include "game/core/util/EasingFunction.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Korvella::Core {
namespace {

// Trigonometry as the game has always computed it: the double-precision function of the
// single-precision argument, rounded back to single precision.
float Cos(float x) { return float(std::cos(double(x))); }
float Sin(float x) { return float(std::sin(double(x))); }

// Pads the digits before the sign goes on, so -5 becomes "-05" and not "0-5".
std::string D2(int64_t v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

} // namespace

float Ulvo::AngleOf(glm::vec2 p) {
    float radians = float(std::atan2(double(p.y), double(p.x)));
    return radians * 180.0f / PI;
}

float Ulvo::AngleOf(glm::vec2 p1, glm::vec2 p2) { return AngleOf(p1 - p2); }

glm::vec2 Ulvo::GetVector2(float angle, float magnitude) {
    float a = angle * Deg2Rad;
    return {Cos(a) * magnitude, Sin(a) * magnitude};
}

glm::vec2 Ulvo::RotateVector2(glm::vec2 v, float degrees) {
    float a = degrees * Deg2Rad;
    float c = Cos(a), s = Sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Rotates the offset from the centre, then adds the centre back: (3, 1) turned 90 degrees about
// (1, 1) has the offset (2, 0), which becomes about (0, 2) and gives (1, 3).
glm::vec2 Ulvo::RotateAboutPoint(glm::vec2 point, float degrees, glm::vec2 centre) {
    return centre + RotateVector2(point - centre, degrees);
}

std::string Ulvo::TimeString(float seconds) {
    double scaled = double(seconds) * 1000.0;
    int64_t totalMs = int64_t(seconds >= 0 ? scaled + 0.5 : scaled - 0.5);   // truncates toward zero
    // Integer division and remainder truncate toward zero, so the parts of a negative time carry
    // the sign of totalMs. That is why the carry below adds sign and compares absolute values.
    int64_t minutes = (totalMs / 60000) % 60;
    int64_t secs = (totalMs / 1000) % 60;
    int64_t ms = totalMs % 1000;
    int64_t hundredths = int64_t(std::nearbyint(float(ms) * 0.1f));   // halves to even
    // 995 ms and more round up to a whole second: carry it rather than show "100".
    int64_t sign = totalMs < 0 ? -1 : 1;
    // For 3599.996 s, ms is 996 and hundredths rounds to 100; seconds go from 59 to 60 and wrap,
    // then minutes do the same, giving "00:00:00".
    if (std::llabs(hundredths) >= 100) {
        hundredths = 0;
        secs += sign;
        if (std::llabs(secs) >= 60) {
            secs = 0;
            minutes += sign;
            if (std::llabs(minutes) >= 60) minutes = 0;   // whole hours are not shown
        }
    }
    return D2(minutes) + ":" + D2(secs) + ":" + D2(hundredths);
}

std::string Ulvo::AddOrdinal(int n) {
    if (n <= 0) return std::to_string(n);
    // Tested before the last digit, since 111 ends in 1 yet takes "th": 111 % 100 is 11.
    switch (n % 100) {
        case 11: case 12: case 13: return std::to_string(n) + "th";
    }
    switch (n % 10) {
        case 1: return std::to_string(n) + "st";
        case 2: return std::to_string(n) + "nd";
        case 3: return std::to_string(n) + "rd";
        default: return std::to_string(n) + "th";
    }
}

} // namespace Korvella::Core

// ---- tweens ------------------------------------------------------------------------------

namespace Korvella::Core {
namespace {

// The shared shape of the three simple tweens: set `from`, then each frame ease towards `to`.
template <class Value, class Apply>
engine::Routine Tween(engine::Ref<engine::RectTransform> rect, Value from, Value to, float duration, Ulvo::Action onComplete,
                      Apply apply) {
    if (auto r = rect.lock()) apply(*r, from);
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime;
        // Elapsed time can pass duration on the last step, so the fraction is clamped; writing
        // `to` after the loop makes the end exact. A duration of 0 or less skips the loop and goes
        // straight there.
        float a = engine::Mathf::Clamp01(EasingFunction::EaseInOutQuad(0, 1, elapsed / duration));
        auto r = rect.lock();
        if (!r) co_return;
        apply(*r, from + (to - from) * a);
    }
    auto r = rect.lock();
    if (!r) co_return;
    apply(*r, to);
    if (onComplete) onComplete();
}

} // namespace

engine::Routine Ulvo::MoveRect(engine::Ref<engine::RectTransform> rect, glm::vec2 from, glm::vec2 to, float duration,
                               Action onComplete) {
    // Tween takes its arguments by value, so they live in its coroutine frame and outlast this
    // call.
    return Tween(rect, from, to, duration, std::move(onComplete),
                 [](engine::RectTransform& r, glm::vec2 v) { r.anchoredPosition = v; });
}

engine::Routine Ulvo::MoveRectPosition(engine::Ref<engine::RectTransform> rect, glm::vec2 from, glm::vec2 to,
                                       float duration, Action onComplete) {
    return Tween(rect, from, to, duration, std::move(onComplete),
                 [](engine::RectTransform& r, glm::vec2 v) { r.SetWorldPosition({v.x, v.y, 0}); });
}

engine::Routine Ulvo::ScaleRect(engine::Ref<engine::RectTransform> rect, glm::vec3 from, glm::vec3 to, float duration,
                                Action onComplete) {
    return Tween(rect, from, to, duration, std::move(onComplete),
                 [](engine::RectTransform& r, glm::vec3 v) { r.transform().localScale = v; });
}

engine::Routine Ulvo::MoveCanvasLeftRight(engine::Ref<engine::RectTransform> rect, float duration, float from, float to,
                                          Action onComplete) {
    auto r = rect.lock();
    if (!r) co_return;
    const float bottom = r->offsetMin().y, top = r->offsetMax().y;
    const float length = 0.3f * duration;
    float elapsed = 0;
    while (elapsed < length) {
        // Unlike in the shared tween, time is added before the first wait, so the first position
        // written is already one time step past `from`.
        elapsed += engine::Time::unscaledDeltaTime;
        float a = engine::Mathf::Clamp01(EasingFunction::EaseInOutQuad(0, 1, elapsed / length));
        float x = (from + (to - from) * a) * 2000.0f;
        if (!(r = rect.lock())) co_return;
        // Giving both offsets the same x shifts a stretched page without changing its width.
        r->SetOffsetMin({x, bottom});
        r->SetOffsetMax({x, top});
        co_await engine::NextFrame{};
    }
    if (!(r = rect.lock())) co_return;
    r->SetOffsetMin({to * 2000.0f, bottom});
    r->SetOffsetMax({to * 2000.0f, top});
    if (onComplete) onComplete();
}

} // namespace Korvella::Core
