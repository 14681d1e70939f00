#pragma once
// Swings an arrow from its start to its end position and back once per `duration` (real time).
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Korvella::Core {

class EventArrowAnimation final : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> rect;
    glm::vec2 startPos{0}, endPos{0};
    float duration = 1, elapsedTime = 0;

    // The arrow's position after `dt` more seconds.
    void Step(float dt);

    void Update() override;
};

} // namespace Korvella::Core
