/*
 * Shows a column of scene buttons while enabled. Each entry pairs a label with a scene name, and a
 * click passes the entry's index to Press, which loads that scene.
 */
#include "game/core/dev/DevScenePanel.h"

#include "game/race/editor/CarEditorScene.h"
#include "game/track/maker/DevTrackScenes.h"

#include "engine/app/DebugGui.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"

namespace Korvella::Core {

const std::vector<std::pair<std::string, std::string>>& DevScenePanel::Buttons() {
    static const std::vector<std::pair<std::string, std::string>> buttons = {
        {"LEVEL MAKER", kLevelMakerScene}, {"TEST RIGS", kTestRigsScene}, {"CAR BOARD", kCarBoardScene}, {"GAME", "Splash"}};
    return buttons;
}

void DevScenePanel::OnEnable() {
    panel_ = engine::DebugGui::AddPanel([this] {
        const glm::vec2 size{170, 36};
        for (int n = 0; n < int(Buttons().size()); ++n) {
            // The column keeps 10 pixels from the right edge. Rows are 44 pixels apart, so button
            // 1 starts at 10 + 44 = 54.
            glm::vec2 at{float(engine::Screen::width) - size.x - 10, 10 + (size.y + 8) * float(n)};
            if (engine::DebugGui::Button(Buttons()[size_t(n)].first, at, size, 14)) Press(n);
        }
    });
}

void DevScenePanel::OnDisable() { panel_.Reset(); }

void DevScenePanel::Press(int n) {
    // An index outside the list is ignored.
    if (n >= 0 && n < int(Buttons().size())) engine::Scenes::Load(Buttons()[size_t(n)].second);
}

} // namespace Korvella::Core
