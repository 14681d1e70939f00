#pragma once
// One star flying to the star counter of the currency bar; it credits its star to the save
// when it lands, then removes itself. The map's level details spawn it for new stars.
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Korvella::Core {

class UIStarAnimation final : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    float speed = 10;   // seconds of flight per unit of distance
    int amount = 1;     // stars carried

    // Starts the flight between two world positions.
    void Init(glm::vec3 from, glm::vec3 to, int amount);

    // The flight never lasts more than 1 s.
    static constexpr float maxDuration = 1;

private:
    engine::Routine Fly(glm::vec2 from, glm::vec2 to, float duration);
};

} // namespace Korvella::Core
