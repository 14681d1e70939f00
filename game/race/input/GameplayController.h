#pragma once
// One on-screen side button of the left/right scheme.
#include "game/race/input/PlayerControl.h"

#include "engine/ui/PointerEvents.h"

namespace Korvella::Core {

class GameplayController final : public engine::Behaviour,
                                 public engine::IPointerDownHandler,
                                 public engine::IPointerUpHandler {
public:
    engine::Ref<PlayerControl> playerControl;
    int side = 1;   // -1 is the left button; anything else the right

    void OnPointerDown(engine::PointerEventData&) override { Press(true); }
    void OnPointerUp(engine::PointerEventData&) override { Press(false); }

private:
    void Press(bool pressed) {
        auto* control = playerControl.lock();
        if (!control) return;
        if (side == -1) control->OnLeft(pressed);
        else control->OnRight(pressed);
    }
};

} // namespace Korvella::Core
