/*
 * Moves a rect between two anchored positions on an eased ping-pong driven by unscaled time, so
 * the swing keeps its pace whatever the game's time scale.
 */
#include "game/menus/start/EventArrowAnimation.h"

#include "engine/core/Time.h"
#include "game/core/util/EasingFunction.h"

#include <algorithm>
#include <cmath>

namespace Korvella::Core {

void EventArrowAnimation::Update() { Step(engine::Time::unscaledDeltaTime); }

void EventArrowAnimation::Step(float dt) {
    if (duration <= 0) return;
    elapsedTime += dt;
    if (elapsedTime >= duration) elapsedTime = 0;
    // Ping-pong of 2 x elapsed between 0 and duration.
    const float t = std::fmod(2 * elapsedTime, 2 * duration);
    // With a duration of 1, elapsed 0.25 gives t 0.5 on the way out, and elapsed 0.75 gives t 1.5,
    // folded back to 0.5.
    const float pingPong = t <= duration ? t : 2 * duration - t;
    const float x = 2 * pingPong / duration;
    const float e = std::clamp(EasingFunction::EaseInOutQuad(0, 1, x / 2), 0.0f, 1.0f);
    if (auto* r = rect.lock()) r->anchoredPosition = startPos + (endPos - startPos) * e;
}

} // namespace Korvella::Core
