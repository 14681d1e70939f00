#pragma once

namespace Korvella::Core {

// Registers the game's three scenes: "Splash" (the first), "MapScreen" and "Gameplay".
void RegisterGameScenes();

} // namespace Korvella::Core
