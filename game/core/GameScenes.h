#pragma once

namespace Korvella::Core {

// The resets that run once when the program loads, before the first scene: the global state,
// the launch options and every singleton's instance slot.
void LoadTimeResets();

// The first scene's switch board and persistent managers (the save system first), for tools
// that start a session somewhere else than at the splash.
void CreatePersistentManagers();

// Registers the game's three scenes: "Splash" (the first), "MapScreen" and "Gameplay".
void RegisterGameScenes();

} // namespace Korvella::Core
