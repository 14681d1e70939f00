#pragma once
// Easing curves over a start s, an end e and a progress v, in single precision.

namespace Korvella::Core {

class EasingFunction {
public:
    static float EaseInQuad(float start, float end, float value);
    static float EaseOutQuad(float start, float end, float value);
    static float EaseInOutQuad(float start, float end, float value);
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);
    static float EaseInOutSine(float start, float end, float value);
    static float EaseOutElastic(float start, float end, float value);   // period 0.3, amplitude e - s
};

} // namespace Korvella::Core
