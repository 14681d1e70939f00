/*
 * Turns the polled primary touch into start, end and tap events, and into positions that others
 * read through static accessors. Each LateUpdate runs Track, which compares whether a touch is in
 * progress with touchActive and raises events when the two differ.
 */
#include "game/race/input/TouchManager.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Korvella::Core {

void TouchManager::Awake() {
    instance = this;
    OnAwake.Invoke();
}

void TouchManager::OnDestroy() {
    if (instance.lock() == this) instance.reset();
}

// The engine's input already gives the mouse as the primary touch.
void TouchManager::Start() {
    if (auto* c = cam.lock()) camZ = c->transform().position().z;
}

void TouchManager::LateUpdate() { Track(engine::Time::unscaledDeltaTime); }

glm::vec2 TouchManager::ToWorld(glm::vec2 screen) const {
    auto* c = cam.lock();
    if (!c) return screen;
    // The depth is the camera's distance from the z = 0 plane: a camera at z = -10 gives 10.
    glm::vec3 w = c->ScreenToWorldPoint({screen.x, screen.y, -camZ});
    return {w.x, w.y};
}

void TouchManager::Track(float unscaledDt) {
    if (auto* c = cam.lock()) camZ = c->transform().position().z;
    const bool any = engine::Input::touchCount() > 0;
    engine::Touch touch;
    bool inProgress = false;
    if (any) {
        touch = engine::Input::GetTouch(0);
        inProgress = touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
    }
    if (inProgress && !touchActive) {
        touchActive = true;
        touchStartTime = touch.startTime;
        touchStartPos = touch.position;
        touchStartWorldPos = ToWorld(touchStartPos);
        touchPos = touch.position;
        // The start position and touchPos are filled in before this because listeners read them:
        // the touch marker jumps to TouchPos() in its handler.
        OnTouchStarted.Invoke();
    } else if (!inProgress && touchActive) {
        // touchTime and touchPos still describe the touch that ended: the time is cleared further
        // down, and the position is the last one seen while held.
        if (touchTime < 0.2f) {   // a tap, in real time
            OnTapUISpace.Invoke({touchPos.x, touchPos.y, 0});
            glm::vec2 w = ToWorld(touchPos);
            OnTapWorldSpace.Invoke({w.x, w.y, 0});
        }
        touchActive = false;
        OnTouchEnded.Invoke();
    }
    if (!touchActive) {
        touchTime = 0;
        return;
    }
    touchTime += unscaledDt;
    touchPos = touch.position;
    touchDelta = touch.deltaPosition;
    touchWorldPos = ToWorld(touchPos);
}

} // namespace Korvella::Core
