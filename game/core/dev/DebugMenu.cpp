/*
 * Draws a column of developer buttons and carries out the one clicked. Enabling registers a panel
 * callback that runs Draw, Draw hands the index of a clicked button to Press, and disabling drops
 * the panel. The index alone links a label to its action, so the order of the texts and the switch
 * cases must agree.
 */
#include "game/core/dev/DebugMenu.h"

#include "game/core/dev/GameTests.h"
#include "game/core/audio/MusicManager.h"
#include "game/menus/MenuUI.h"

#include "engine/app/DebugGui.h"
#include "engine/core/Log.h"

namespace Korvella::Core {

const std::vector<std::string>& DebugMenu::ButtonTexts() {
    static const std::vector<std::string> texts = {"TOGGLE UI", "TOGGLE SLOW MO", "TOGGLE ZOOM", "TOGGLE PLAYER AUTO DRIVE",
                                                   "TOGGLE MUSIC"};
    return texts;
}

void DebugMenu::OnEnable() {
    // The callback captures this, so panel_ must not outlive the object.
    panel_ = engine::DebugGui::AddPanel([this] { Draw(); });
}

void DebugMenu::OnDisable() { panel_.Reset(); }

void DebugMenu::ToggleDebugMenu() {
    showDebugMenu = !showDebugMenu;
    engine::Log::Info(showDebugMenu ? "True" : "False");
}

void DebugMenu::Draw() {
    if (!showDebugMenu) return;
    const auto& texts = ButtonTexts();
    for (int n = 0; n < int(texts.size()); ++n)
        if (engine::DebugGui::Button(texts[size_t(n)], ButtonPosition(n), buttonSize, kFontSize)) Press(n);
}

// Slow motion is a static call and works without a board; zoom and auto drive then do nothing.
void DebugMenu::Press(int n) {
    auto* board = GameTests::instance.lock();
    switch (n) {
    case 0:
        if (auto* menu = MenuUI::instance.lock()) menu->ToggleCanvas();
        break;
    case 1: GameTests::ToggleGameSpeed(); break;
    case 2:
        if (board) board->cameraZoom = !board->cameraZoom;
        break;
    case 3:
        if (board) board->playerAIDrive = !board->playerAIDrive;
        break;
    case 4:
        if (auto* music = MusicManager::instance.lock()) music->ToggleMusic();
        break;
    default: break;
    }
}

} // namespace Korvella::Core
