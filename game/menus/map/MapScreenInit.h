#pragma once
// The island map scene's bootstrap: builds the map for the saved island and slides the view
// from one island to the next when the island changes.
#include "game/menus/Island.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Korvella::Core {

class Map;
class MapScroller;

class MapScreenInit final : public engine::Behaviour {
public:
    engine::Ref<MapScroller> mapScroller;
    engine::Ref<Map> map;
    const Island* islandData = nullptr;

    void InitIsland();
    void OnIslandChange(int direction);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine IslandChange(int direction);
    engine::Subscription islandChange_;
};

} // namespace Korvella::Core
