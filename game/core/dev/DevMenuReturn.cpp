#include "game/core/dev/DevMenuReturn.h"

#include "game/core/GameVars.h"

#include "engine/core/Runtime.h"

namespace Korvella::Core {

void DevMenuReturn::OnReturn() {
    GameVars::inMenu = true;
    GameVars::isDemoScene = true;
    // The menu director shows its canvas again here once it has its screens.
    engine::Scenes::Load("Gameplay");
}

} // namespace Korvella::Core
