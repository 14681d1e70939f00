#pragma once
// The car catalogue board of the authoring scene: every model of the game data in rows by how
// it is obtained, each with its name and list price.
#include "engine/core/GameObject.h"

#include <functional>
#include <vector>

namespace Korvella::Core {

class CarManagerCar;
class WorldText;
struct GameData;

class CarManager final : public engine::Behaviour {
public:
    std::function<CarManagerCar&(engine::Transform* parent)> carTemplate;   // one entry
    const GameData* gameData = nullptr;
    std::function<WorldText&(engine::Transform* parent)> categoryText;     // a row's label
    std::vector<engine::Ref<engine::GameObject>> spawnedObjects;          // the last board's

    // Builds the board afresh.
    void ShowCarData();
};

} // namespace Korvella::Core
