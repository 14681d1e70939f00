/*
 * Maps a progress v to a value on the way from s to e, each curve scaling its shape by d = e - s
 * and adding s. Nothing clamps v, so a progress outside 0 to 1 runs on along the same formula.
 */
#include "game/core/util/EasingFunction.h"

#include <cmath>

namespace Korvella::Core {
namespace {
constexpr float PI = 3.1415927f;
float Cos(float x) { return float(std::cos(double(x))); }
float Sin(float x) { return float(std::sin(double(x))); }
float Pow(float x, float y) { return float(std::pow(double(x), double(y))); }
} // namespace

float EasingFunction::EaseInQuad(float s, float e, float v) {
    float d = e - s;
    return d * v * v + s;
}

float EasingFunction::EaseOutQuad(float s, float e, float v) {
    float d = e - s;
    return s - d * v * (v - 2);
}

float EasingFunction::EaseInOutQuad(float s, float e, float v) {
    float d = e - s;
    float w = v * 2;
    if (w < 1) return d / 2 * w * w + s;
    w -= 1;
    // The second half restarts w at 0: from 0 to 10 at v = 0.75, w is 1.5, then 0.5, and the
    // result is 8.75.
    return -d / 2 * (w * (w - 2) - 1) + s;
}

float EasingFunction::EaseInSine(float s, float e, float v) {
    float d = e - s;
    return d - d * Cos(v * (PI / 2)) + s;
}

float EasingFunction::EaseOutSine(float s, float e, float v) {
    float d = e - s;
    return d * Sin(v * (PI / 2)) + s;
}

float EasingFunction::EaseInOutSine(float s, float e, float v) {
    float d = e - s;
    return -d / 2 * (Cos(PI * v) - 1) + s;
}

float EasingFunction::EaseOutElastic(float s, float e, float v) {
    float d = e - s;
    if (v == 0) return s;
    // The formula at v = 1 would stop about d / 2048 past e, so the end is returned exactly.
    if (v == 1) return e;
    constexpr float period = 0.3f;
    constexpr float shift = period / 4;   // 0.075
    return d * Pow(2, -10 * v) * Sin((v - shift) * (2 * PI) / period) + d + s;
}

} // namespace Korvella::Core
