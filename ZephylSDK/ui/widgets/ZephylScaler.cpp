/*
 * Blends local scale from the start StartScale captures to the target. A `_progress` of 1 means
 * idle, so a new target has no effect until StartScale resets it.
 */
#include "ZephylSDK/ui/widgets/ZephylScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace QuillfenZephylSDK {

void ZephylScaler::Awake() {
    _startScale = _targetScale = transform().localScale;
    _progress = 1;
}

void ZephylScaler::StartScale() {
    _startScale = transform().localScale;
    _progress = 0;
}

void ZephylScaler::Update() {
    if (_progress >= 1) return;
    // With rate 5, a 0.02 s frame adds 0.1; the clamp ends on exactly 1.
    _progress = std::clamp(_progress + _scaleRate * engine::Time::deltaTime, 0.0f, 1.0f);
    glm::vec3& s = transform().localScale;
    s.x = _startScale.x + (_targetScale.x - _startScale.x) * _scaleCurveX.Evaluate(_progress);
    s.y = _startScale.y + (_targetScale.y - _startScale.y) * _scaleCurveY.Evaluate(_progress);
    s.z = _startScale.z + (_targetScale.z - _startScale.z) * _scaleCurveZ.Evaluate(_progress);
}

} // namespace QuillfenZephylSDK
