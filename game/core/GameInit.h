#pragma once
// Stores the scene's camera in GameVars when created.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/GameVars.h"

namespace Korvella::Core {

class GameInit final : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cam;

    void Awake() override {
        GameVars::cam = cam;
        if (auto* c = cam.lock()) GameVars::camTransform = &c->transform();
    }
};

} // namespace Korvella::Core
