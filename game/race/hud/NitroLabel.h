#pragma once
// One floating label of the nitro stack: "+ " and the name of the action that earned nitro.
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/race/NitroCharge.h"

namespace Korvella::Core {

class NitroLabel final : public engine::Behaviour {
public:
    engine::Ref<engine::Label> label;
    engine::Ref<engine::RectTransform> rectTransform;
    glm::vec2 pos{0, 0};   // the position last set

    void Init(NitroCharge kind);
    void SetPos(float x, float y);
    // Floats up and to the right while it shrinks and fades, then destroys itself (game time).
    void FadeOut(float duration, float gap);
    // Moves to (x, y) with a quadratic ease-out over `duration` of game time.
    void MoveTo(float x, float y, float duration);

private:
    engine::Routine Fade(float duration, float gap);
    engine::Routine Move(glm::vec2 from, glm::vec2 to, float duration);

    engine::RoutineHandle motion_;
};

} // namespace Korvella::Core
