/*
 * Starts the map scene and runs the change from one island to another. Awake resets the shared
 * game state before Start builds the map for the island selected in the save. Later island changes
 * arrive as an event with a direction, and IslandChange moves the camera out, rebuilds the map
 * through InitIsland and brings the camera in from the other side.
 */
#include "game/menus/map/MapScreenInit.h"

#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/map/Map.h"
#include "game/menus/map/MapScroller.h"

#include <algorithm>

namespace Korvella::Core {

void MapScreenInit::Awake() {
    GameVars::scene = Scene::MapScreen;
    // No race eases the game's speed here: the map's waits run at speed 1, whatever speed the
    // race before it ended on.
    engine::Time::timeScale = 1;
    // A pass or an island change cut short by leaving the map last time must not keep the new
    // map locked.
    GameVars::canNavigateIslands = true;
    GameVars::movingIsland = false;
}

void MapScreenInit::Start() {
    InitIsland();
    if (auto* manager = GameManager::instance.lock())
        islandChange_ = manager->OnIslandChange.Add([this](int direction) { OnIslandChange(direction); });
}

void MapScreenInit::OnDestroy() { islandChange_ = {}; }

// Reads the selection from the save, so a new island must be stored there before the change event
// is raised.
void MapScreenInit::InitIsland() {
    auto* save = Save::SaveSystem::instance.lock();
    auto* m = map.lock();
    if (!save || !m) return;
    islandData = &save->GetIsland(save->saveData.selectedIsland);
    m->SetCameraBG(islandData->mapData->seaColor);
    m->Init(*islandData);
}

void MapScreenInit::OnIslandChange(int direction) { StartRoutine(IslandChange(direction)); }

engine::Routine MapScreenInit::IslandChange(int dir) {
    auto* save = Save::SaveSystem::instance.lock();
    auto* m = map.lock();
    if (!save || !m) co_return;
    // While this is set the scroller refuses new touches and taps, so they cannot redirect the
    // camera in mid-slide.
    GameVars::movingIsland = true;
    const engine::Color from = m->cameraColor();
    const engine::Color to = save->GetIsland(save->saveData.selectedIsland).mapData->seaColor;
    if (auto* scroller = mapScroller.lock()) {
        // Moves just the aim; the scroller eases the camera after it. With direction 1 the aim
        // goes to x 30.
        scroller->cameraPos.x = float(dir) * 30;
        scroller->cameraPos.y = 0;
    }
    co_await engine::NextFrame{};
    float elapsed = 0;
    while (elapsed < 0.1f) {
        elapsed += engine::Time::deltaTime;
        // The map is looked up again after each wait, as it may have gone in the meantime.
        if (auto* mm = map.lock()) mm->SetCameraBG(Map::LerpColor(from, to, std::clamp(elapsed / 0.1f, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds{0.1f};
    if (auto* scroller = mapScroller.lock())
        if (auto* cam = scroller->cameraTransform.lock()) {
            glm::vec3 p = cam->position();
            // Moves the camera itself, out of sight of the island: for direction 1 it jumps to x
            // -30, so the new island is approached from the side opposite to the exit.
            cam->SetPosition({-float(dir) * 30, 0, p.z});
        }
    InitIsland();
    co_await engine::NextFrame{};
    if (auto* mm = map.lock()) mm->SelectLevel(0);
    if (auto* scroller = mapScroller.lock()) scroller->SetStartZ();
    GameVars::movingIsland = false;
}

} // namespace Korvella::Core
