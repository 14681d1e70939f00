#include "game/core/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Korvella::Core {

void RegisterGameScenes() {
    // Each scene holds a camera root for now; the scene contents arrive with their systems.
    for (const char* name : {"Splash", "MapScreen", "Gameplay"})
        engine::Scenes::Register(name, [] { engine::GameObject::Create("Main Camera"); });
}

} // namespace Korvella::Core
