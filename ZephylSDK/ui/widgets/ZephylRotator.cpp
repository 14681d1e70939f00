#include "ZephylSDK/ui/widgets/ZephylRotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace QuillfenZephylSDK {

void ZephylRotator::OnEnable() {
    if (_resetRotationOnEnable) _angle = 0;
    Apply();
}

void ZephylRotator::Update() {
    _angle = std::fmod(_angle + _rotationRate * engine::Time::deltaTime, 360.0f);
    Apply();
}

void ZephylRotator::Apply() {
    // Keeps the turns about x and y; sets the one about z.
    glm::vec3 euler = glm::eulerAngles(transform().localRotation);
    euler.z = glm::radians(-_angle);
    transform().localRotation = glm::quat(euler);
}

} // namespace QuillfenZephylSDK
