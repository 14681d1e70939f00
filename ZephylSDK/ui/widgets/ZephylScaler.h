#pragma once
// Eases its object's scale to a target, each axis along its own curve, at `_scaleRate`
// (a change takes 1/rate seconds of game time). Authored events set the target and start it.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace QuillfenZephylSDK {

class ZephylScaler : public engine::Behaviour {
public:
    static engine::AnimationCurve DefaultAnimationCurve() { return engine::AnimationCurve::EaseInOut(0, 0, 1, 1); }

    engine::AnimationCurve _scaleCurveX = DefaultAnimationCurve();
    engine::AnimationCurve _scaleCurveY = DefaultAnimationCurve();
    engine::AnimationCurve _scaleCurveZ = DefaultAnimationCurve();
    float _scaleRate = 5;
    glm::vec3 _startScale{1, 1, 1};
    glm::vec3 _targetScale{1, 1, 1};
    float _progress = 1;

    void SetTargetScale(glm::vec3 targetScale) { _targetScale = targetScale; }
    void SetTargetScaleX(float x) { _targetScale.x = x; }
    void SetTargetScaleY(float y) { _targetScale.y = y; }
    void SetTargetScaleZ(float z) { _targetScale.z = z; }
    void StartScale();

protected:
    void Awake() override;
    void Update() override;
};

} // namespace QuillfenZephylSDK
