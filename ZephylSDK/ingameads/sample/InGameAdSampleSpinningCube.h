#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace QuillfenZephylSDK {

// Turns its object 90 degrees a second about y and 60 about z (game time).
class InGameAdSampleSpinningCube final : public engine::Behaviour {
protected:
    void Update() override {
        const float dt = engine::Time::deltaTime;
        auto& t = transform();
        t.localRotation = glm::normalize(t.localRotation * glm::angleAxis(glm::radians(90.0f * dt), glm::vec3(0, 1, 0)) *
                                         glm::angleAxis(glm::radians(60.0f * dt), glm::vec3(0, 0, 1)));
    }
};

} // namespace QuillfenZephylSDK
