#pragma once
// The scene's camera background colour.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Korvella::Core {

class Theme final : public engine::Behaviour {
public:
    static inline engine::Ref<Theme> instance;

    engine::Ref<engine::Camera> mainCam;
    engine::Color mainRoadColor{0.3f, 0.3f, 0.32f, 1};   // read only by the level maker's prototype renderer
    engine::Color edgeColor{0.9f, 0.9f, 0.9f, 1};
    engine::Color bgColor{0.36f, 0.55f, 0.3f, 1};

    void Awake() override {
        instance = this;
        if (auto* cam = mainCam.lock()) cam->backgroundColor = bgColor;
    }
};

} // namespace Korvella::Core
