#pragma once
// One coin of the end screen: it bursts out from where it was spawned, pauses, flies to a
// counter and then credits its amount, to the race's coin tally (star coins) or to the
// player's bank, and removes itself. It keeps flying after the end screen has moved on.
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Korvella::Core {

class EndScreenMenu;

class EndScreenCoin final : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<EndScreenMenu> endScreenMenu;   // the screen whose race tally star coins raise
    float speed = 10;    // seconds of flight per unit of distance
    float radius = 10;   // burst radius
    int amount = 1;      // coins carried
    bool toMainCoinBank = false;

    // From and to are world positions.
    void Init(glm::vec3 from, glm::vec3 to, int amount, bool toBank);

private:
    engine::Routine Flight(glm::vec2 from, glm::vec2 to);
    void Credit();
};

} // namespace Korvella::Core
