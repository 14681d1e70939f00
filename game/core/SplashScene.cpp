/*
 * Waits 4 s of game time in all, then lets the save choose the next scene; with no save system the
 * player goes to "Gameplay".
 */
#include "game/core/SplashScene.h"

#include "engine/core/Runtime.h"
#include "game/core/GameVars.h"
#include "game/core/save/SaveSystem.h"

namespace Korvella::Core {

engine::Routine SplashScene::Run() {
    co_await engine::WaitForSeconds{3.9f};   // game time
    GameVars::scene = Scene::Splash;
    co_await engine::WaitForSeconds{0.1f};
    auto* save = Save::SaveSystem::instance.lock();
    engine::Scenes::Load(save && save->saveData.completedTutorial ? "MapScreen" : "Gameplay");
}

} // namespace Korvella::Core
