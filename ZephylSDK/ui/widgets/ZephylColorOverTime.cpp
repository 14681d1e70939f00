/*
 * Advances a looping progress value each frame and tints the image with the gradient colour at the
 * folded position.
 */
#include "ZephylSDK/ui/widgets/ZephylColorOverTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace QuillfenZephylSDK {

void ZephylColorOverTime::Awake() { _image = GetComponent<engine::Image>(); }

void ZephylColorOverTime::OnEnable() {
    if (_resetProgressOnEnable) _progress = 0;
    Apply();
}

void ZephylColorOverTime::Update() {
    _progress = std::fmod(_progress + _colorChangeRate * engine::Time::deltaTime, 2.0f);
    Apply();
}

float ZephylColorOverTime::GradientTime(float progress) {
    // Wraps into 0..2, negative progress too, and the next line folds it: 0.25 stays 0.25, 1 gives
    // 1, 1.5 comes back to 0.5.
    const float r = progress - 2 * std::floor(progress / 2);
    return 1 - std::abs(std::min(r, 2.0f) - 1);
}

void ZephylColorOverTime::Apply() {
    if (_image) _image->color = _colorGradient.Evaluate(GradientTime(_progress));
}

} // namespace QuillfenZephylSDK
