#pragma once
// A tutorial hint that switches its own object off after `duration` seconds of game time,
// counted again each time it is enabled.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace Korvella::Core {

class TutorialObject : public engine::Behaviour {
public:
    float duration = 5;

protected:
    void OnEnable() override {
        StopRoutine(hide_);
        hide_ = StartRoutine(HideLater());
    }

private:
    engine::Routine HideLater() {
        co_await engine::WaitForSeconds{duration};
        gameObject().SetActive(false);
    }
    engine::RoutineHandle hide_;
};

} // namespace Korvella::Core
