/*
 * Switches the game-wide flags to menu and demo mode, shows the menu canvas if present and reloads
 * the gameplay scene.
 */
#include "game/core/dev/DevMenuReturn.h"

#include "game/core/GameVars.h"
#include "game/menus/MenuUI.h"

#include "engine/core/Runtime.h"

namespace Korvella::Core {

void DevMenuReturn::OnReturn() {
    GameVars::inMenu = true;
    GameVars::isDemoScene = true;
    if (auto* menu = MenuUI::instance.lock()) menu->EnableCanvas();
    engine::Scenes::Load("Gameplay");
}

} // namespace Korvella::Core
