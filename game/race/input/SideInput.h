#pragma once
// One side button of the left/right scheme: pressed, and for how long.
#include "game/race/input/ControllerSettings.h"

#include "engine/core/Math.h"

#include <memory>

namespace Korvella::Core {

class SideInput {
public:
    std::shared_ptr<const ControllerSettings> controllerSettings;
    bool pressed = false;
    float pressTime = 0;

    explicit SideInput(std::shared_ptr<const ControllerSettings> settings) : controllerSettings(std::move(settings)) {}

    void Press() { pressed = true; }
    void Release() {
        pressed = false;
        pressTime = 0;
    }
    void Update(float seconds) {
        if (pressed) pressTime += seconds;
    }
    // Jumps to axisStartAt at the press and rises to 1 over fullAxisTime.
    float Axis() const {
        float full = controllerSettings->fullAxisTime;
        float a = full == 0 ? 0.0f : engine::Mathf::Clamp01(pressTime / full);
        return controllerSettings->axisStartAt + (1 - controllerSettings->axisStartAt) * a;
    }
};

} // namespace Korvella::Core
