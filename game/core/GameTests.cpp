/*
 * Gives readers the living switch board, or a shared default one when there is none.
 */
#include "game/core/GameTests.h"

namespace Korvella::Core {

const GameTests& GameTests::Switches() {
    static const GameTests allOff;
    if (auto* board = instance.lock()) return *board;
    return allOff;
}

void GameTests::Awake() { instance = this; }

void GameTests::OnDestroy() {
    // A board destroyed after its successor woke must leave the successor registered.
    if (instance.lock() == this) instance.reset();
}

} // namespace Korvella::Core
