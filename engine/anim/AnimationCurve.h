#pragma once
// A curve through keys (time, value, tangents), evaluated with cubic Hermite segments and
// held flat before the first and after the last key. In JSON: { "keys": [...] }, each key
// [time, value] (tangents 0) or [time, value, inTangent, outTangent].
#include "engine/core/Assets.h"

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v) { return Linear(t0, v, t1, v); }

    float Evaluate(float time) const;
    void AddKey(float time, float value);
    int length() const { return int(keys.size()); }
    void Read(AssetReader& r);
};

} // namespace engine
