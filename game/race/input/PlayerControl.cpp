/*
 * Advances a left and a right ramp each frame and merges them into one axis: negative for left,
 * positive for right, 0 when both or neither are pressed. Awake must run before Update, since it
 * creates both ramps.
 */
#include "game/race/input/PlayerControl.h"

#include "engine/core/Time.h"

namespace Korvella::Core {

void PlayerControl::Awake() {
    instance = this;
    if (!controllerSettings) controllerSettings = engine::Assets::Load<ControllerSettings>("ControllerSettings");
    left.emplace(controllerSettings);
    right.emplace(controllerSettings);
}

void PlayerControl::OnDestroy() {
    if (instance.lock() == this) instance.reset();
}

void PlayerControl::Update() {
    float dt = engine::Time::deltaTime;   // scaled: the ramp slows with the game
    left->Update(dt);
    right->Update(dt);
    axis = 0;
    if (left->pressed && !right->pressed) axis = -left->Axis();
    else if (right->pressed && !left->pressed) axis = right->Axis();
}

} // namespace Korvella::Core
