/*
 * Adds the touch's sideways travel, times the steering multiplier, to the angle held when the
 * touch began. Each new touch takes the current angle as its base, so steering continues from
 * there instead of starting over.
 */
#include "game/race/input/DrivingControls.h"

#include "game/core/GameSettings.h"
#include "game/core/GameVars.h"
#include "game/race/input/TouchManager.h"

namespace Korvella::Core {

void DrivingControls::Start() {
    auto* tracker = TouchManager::instance.lock();
    if (!tracker) return;
    started_ = tracker->OnTouchStarted.Add([this] {
        myTouchStartAngle = GameVars::angle;
        touchStartPos = TouchManager::TouchStartWorldPos();
    });
    ended_ = tracker->OnTouchEnded.Add([] {});
}

void DrivingControls::Update() {
    auto* settings = GameSettings::instance.lock();
    float multiplier = settings ? settings->steeringMultiplier : 4.0f;
    GameVars::angle = myTouchStartAngle + (TouchManager::TouchWorldPos().x - touchStartPos.x) * multiplier;
}

} // namespace Korvella::Core
