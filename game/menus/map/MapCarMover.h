#pragma once
// Drives the little car of the island map to a newly selected level along a smooth path that
// leaves in the direction the car faces. A drive under way keeps its own duration and follows
// the newest path.
#include "game/menus/map/MapPath.h"

#include "engine/core/GameObject.h"

namespace Korvella::Core {

class MapCarMover final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> carTransform;
    engine::Ref<MapPath> pathComponent;
    float speed = 1;   // seconds per unit of path length
    engine::Ref<engine::GameObject> pathObject;

    void MoveCar(glm::vec2 target);

private:
    engine::Routine Drive(float duration);
};

} // namespace Korvella::Core
