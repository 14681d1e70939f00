#pragma once
// Turns at its own rate whatever its parent does: each frame its local angles are its own
// rotation less the parent's.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"

#include <glm/gtc/quaternion.hpp>

namespace Korvella::Core {

class DemoFollower final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _parent, _transform;
    float speed = 10;            // degrees a second
    glm::vec3 rotation{0, 0, 0};   // Euler angles

    void Awake() override {
        rotation.z = engine::Random::Range(0.0f, 360.0f);
        if (engine::Random::Value() < 0.5f) speed = -speed;
    }
    void Update() override {
        rotation.z += speed * engine::Time::unscaledDeltaTime;
        auto* parent = _parent.lock();
        auto* own = _transform.lock();
        if (!own) return;
        glm::vec3 parentAngles = parent ? glm::degrees(glm::eulerAngles(parent->localRotation)) : glm::vec3{0, 0, 0};
        own->localRotation = glm::quat(glm::radians(rotation - parentAngles));
    }
};

} // namespace Korvella::Core
