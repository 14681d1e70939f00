/*
 * Runs a popup's life from Start to its destruction. Show starts a move and a fade side by side,
 * waits out their duration and the stay, then does the same for the way out. The two fades share
 * SetAlpha, which recolours title, amount and image together.
 */
#include "game/race/hud/EventCoinsUI.h"

#include "engine/core/Time.h"
#include "game/core/util/Ulvo.h"

#include <algorithm>

namespace Korvella::Core {

void EventCoinsUI::SetAlpha(float alpha) {
    engine::Color c{color.r, color.g, color.b, alpha};
    if (auto* t = title.lock()) t->color = c;
    if (auto* a = coinAmount.lock()) a->color = c;
    if (auto* i = coinImage.lock()) i->color = c;
}

engine::Routine EventCoinsUI::Fade(float from, float to) {
    for (float elapsed = 0;; elapsed += engine::Time::unscaledDeltaTime) {
        // A duration of zero or less jumps straight to the end value instead of dividing by it.
        float t = moveDuration > 0 ? std::clamp(elapsed / moveDuration, 0.0f, 1.0f) : 1.0f;
        SetAlpha(from + (to - from) * t);
        if (t >= 1) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine EventCoinsUI::Show() {
    SetAlpha(0);
    StartRoutine(Ulvo::MoveRect(_rectTransform, {0, moveAmount}, {0, 0}, moveDuration));
    StartRoutine(Fade(0, 1));
    co_await engine::WaitForSeconds{moveDuration + stayDuration};
    StartRoutine(Ulvo::MoveRect(_rectTransform, {0, 0}, {0, -moveAmount}, moveDuration));
    StartRoutine(Fade(1, 0));
    co_await engine::WaitForSeconds{moveDuration};
    // Cleared after 0.2 + 2 + 0.2 = 2.4 s with the default times, one more move's length before
    // the object goes.
    inUse = false;
    co_await engine::WaitForSeconds{moveDuration};
    engine::GameObject::Destroy(&gameObject());
}

} // namespace Korvella::Core
