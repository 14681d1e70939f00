#pragma once
// The developer's on-screen button column: UI, slow motion, camera zoom, auto drive and music.
// Drawn each frame while `showDebugMenu` is set, in developer runs only (the panels system
// exists only there).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Korvella::Core {

class DebugMenu final : public engine::Behaviour {
public:
    bool showDebugMenu = false;
    glm::vec2 buttonSize{300, 80};
    float margin = 20;
    float gap = 30;

    static constexpr float kFontSize = 20;
    static const std::vector<std::string>& ButtonTexts();

    // The top-left corner of button n (counted from 0), in pixels from the top of the screen.
    glm::vec2 ButtonPosition(int n) const { return {margin, gap + (gap + buttonSize.y) * float(n)}; }

    void ToggleDebugMenu();
    // What button n does when clicked.
    void Press(int n);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw();
    engine::Subscription panel_;
};

} // namespace Korvella::Core
