#pragma once
// The left/right scheme's steering axis (-1..1, negative while the left button is held), which
// the driving model reads under the developer switch useLeftRightControls.
#include "game/race/input/SideInput.h"

#include "engine/core/GameObject.h"

#include <memory>
#include <optional>

namespace Korvella::Core {

class PlayerControl final : public engine::Behaviour {
public:
    static inline engine::Ref<PlayerControl> instance;

    std::shared_ptr<const ControllerSettings> controllerSettings;
    float axis = 0;
    float noPressTime = 0, correctionAmount = 0;   // not used
    int driftDir = 0;                               // not used
    std::optional<SideInput> left, right;

    // 0 when the scene has no side buttons.
    static float Axis() {
        auto* control = instance.lock();
        return control ? control->axis : 0.0f;
    }

    void OnLeft(bool pressed) { Set(*left, pressed); }
    void OnRight(bool pressed) { Set(*right, pressed); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static void Set(SideInput& side, bool pressed) {
        if (pressed) side.Press();
        else side.Release();
    }
};

} // namespace Korvella::Core
