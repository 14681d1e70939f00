/*
 * Builds curves from keys and reads values off them. Evaluate finds its segment by binary search,
 * so keys must be sorted by time; the constructor and AddKey see to that, and Read goes through
 * the constructor, so keys in an asset may come in any order. Code that edits the public key list
 * directly has to keep the order itself.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {
    // Stable, so keys with equal times keep the order they were given in.
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // From (0, 0) to (2, 10) the slope is 5; equal times give 0 instead of a division by zero.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) { return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}); }

void AnimationCurve::AddKey(float time, float value) {
    keys.push_back({time, value, 0, 0});
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The two returns above leave t strictly between the first and last key, so this finds a later
    // key that also has one before it.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are per unit of time, hence the factor dt. With flat tangents from 0 to 1, s = 0.25
    // gives 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void AnimationCurve::Read(AssetReader& r) {
    std::vector<std::vector<float>> raw;
    r("keys", raw);
    std::vector<Keyframe> k;
    for (auto& key : raw) {
        if (key.size() != 2 && key.size() != 4) r.Fail("keys", "a key is [time, value] or [time, value, inTangent, outTangent]");
        Keyframe f{key[0], key[1], 0, 0};
        if (key.size() == 4) { f.inTangent = key[2]; f.outTangent = key[3]; }
        k.push_back(f);
    }
    *this = AnimationCurve(std::move(k));
}

} // namespace engine
