#pragma once
// The fade from black when the program starts: 1.5 s of real time, once.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Korvella::Core {

class SceneOpen final : public engine::Behaviour {
public:
    static inline engine::Ref<SceneOpen> instance;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Canvas> canvas;

    static void OnLaunch() { instance.reset(); }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Fade();
};

} // namespace Korvella::Core
