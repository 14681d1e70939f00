#pragma once
// A button that pops when pressed: it grows with an elastic ease, sounds and buzzes on the way
// down, and shrinks back on the way up. The pops run on real time.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine { class RectTransform; }

namespace Korvella::Core {

class TouchButton final : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> rectToScale;
    glm::vec2 startScale{1, 1};
    float duration = 0.6f;
    float scaleTo = 1.1f;

    void Awake() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    engine::Routine Pop(glm::vec2 from, glm::vec2 to, bool settle);
    engine::RoutineHandle pop_;
};

} // namespace Korvella::Core
