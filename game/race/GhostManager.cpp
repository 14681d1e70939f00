/*
 * Start readies the list or the replay flag, and Step then adds the car's point before it moves
 * this object to the next stored one.
 */
#include "game/race/GhostManager.h"

#include "game/race/Car.h"

namespace Korvella::Core {

void GhostManager::Start() {
    if (record) posList.clear();
    if (play) finished = false;
}

void GhostManager::Step() {
    if (record)
        if (auto* recorded = car.lock()) posList.push_back({recorded->position.x, recorded->position.y});
    // An empty list fails the last test, so the object stays put and finished stays false.
    if (!play || finished || frameNum < 0 || frameNum >= int(posList.size())) return;
    const glm::vec2 at = posList[size_t(frameNum)];
    transform().SetPosition({at.x, at.y, 0});
    if (++frameNum >= int(posList.size())) finished = true;
}

} // namespace Korvella::Core
