#pragma once
// A developer panel listing the test events of the developer settings: a press makes that
// event the one the next race runs; the last button loads the race scene directly.
#include "game/core/GlobalSettings.h"

#include "engine/core/GameObject.h"

#include <string>

namespace Korvella::Core {

class EventSelect final : public engine::Behaviour {
public:
    engine::AssetRef<GlobalSettings> globalSettings{"GlobalSettings"};
    glm::vec2 buttonSize{300, 40};
    float margin = 20, gap = 10;

    // Where the button of slot i sits.
    glm::vec2 SlotPosition(int i) const { return {margin, gap + (gap + buttonSize.y) * float(i)}; }
    std::string EventLabel(int i) const;
    void Press(int i);

    void Update() override;
};

} // namespace Korvella::Core
