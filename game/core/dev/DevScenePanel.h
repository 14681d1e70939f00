#pragma once
// Developer runs only: a small column of buttons, top right, that loads the developer scenes
// (the level maker's prototype and the test rigs) or goes back to the game's first scene.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace Korvella::Core {

class DevScenePanel final : public engine::Behaviour {
public:
    // Button text and the scene it loads, top to bottom.
    static const std::vector<std::pair<std::string, std::string>>& Buttons();
    void Press(int n);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription panel_;
};

} // namespace Korvella::Core
