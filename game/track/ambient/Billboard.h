#pragma once
// A sprite that always faces the camera: after each frame it takes the camera's rotation.
#include "game/core/GameVars.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Korvella::Core {

class Billboard : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _transform;   // this object's own when not set

protected:
    void LateUpdate() override {
        auto* camera = GameVars::camTransform.lock();
        if (!camera) return;
        engine::Transform* own = _transform.lock();
        (own ? *own : transform()).SetRotation(camera->rotation());
    }
};

} // namespace Korvella::Core
