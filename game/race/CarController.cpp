/*
 * Carries a touch from the plate to the steering angle. The plate's start and end events,
 * subscribed in Start, set the power and the touch's origin. Update turns the travel from that
 * origin into the angle and the points ahead, while FixedUpdate keeps a short history for
 * TouchDifference.
 */
#include "game/race/CarController.h"

#include "engine/core/Time.h"
#include "game/core/util/Ulvo.h"
#include "game/race/TrackManager.h"
#include "game/race/input/TouchPlate.h"

#include <cmath>

namespace Korvella::Core {

using engine::Mathf::Clamp01;

void CarController::Start() {
    if (auto* plate = TouchPlate::instance.lock()) {
        started_ = plate->OnTouchStarted.Add([this] { TouchStarted(); });
        ended_ = plate->OnTouchEnded.Add([this] { TouchEnded(); });
    }
    touchList.clear();
    powerOn = false;
    aimPoint = transform().position2D() + glm::vec2(0, lookAheadAmount);
}

void CarController::OnDisable() {
    started_ = {};
    ended_ = {};
}

void CarController::TouchStarted() {
    OnJump.Invoke();
    TrackManager::PlayerInput();
    powerOn = true;
    // The new touch steers on from the angle the last one left, so the car doesn't snap straight
    // when the thumb comes down.
    angleStartTouch = angle;
    doneFirstTouch = true;
    float now = engine::Time::time;
    // The time is stored on each tap, so three quick taps give two double taps; the starting value
    // of -1000 keeps an early first tap from counting.
    if (now - lastTapTime < 0.3f) OnDoubleTap.Invoke();
    lastTapTime = now;
    touchStartPos = TouchPlate::TouchStartPos();
}

glm::vec2 CarController::TouchDifference() const {
    if (!TouchPlate::TouchActive() || touchList.size() < 2) return {0, 0};
    return touchList.back() - touchList.front();
}

void CarController::FixedUpdate() {
    touchList.push_back(TouchPlate::TouchPos());
    if (touchList.size() > 10) touchList.pop_front();
}

void CarController::Update() {
    float dt = engine::Time::deltaTime;
    lerpedRoadStress += (roadStress - lerpedRoadStress) * Clamp01(2 * dt);
    if (powerOn) {
        glm::vec2 previous = touchPos;
        touchPos = TouchPlate::TouchPos();
        angle = angleStartTouch - (touchPos.x - touchStartPos.x) * touchMultiplier;   // right turns clockwise
        _facingAngle += (facingAngle - _facingAngle) * Clamp01(dt * 20);
        // Used when there are no settings. With the default ones the limit narrows from 90 to 45
        // degrees as the eased stress rises; at 0.8 it is 54.
        float limit = 45;
        if (carDrivingSettings)
            limit = engine::Mathf::Lerp(carDrivingSettings->maxSteeringAngleStress, carDrivingSettings->maxSteeringAngle,
                                        Clamp01(lerpedRoadStress));
        // At the limit the start of the touch follows the thumb, so dragging on does nothing
        // and dragging back turns at once.
        if (disableTouch || std::fabs(engine::Mathf::DeltaAngle(angle, _facingAngle)) > limit)
            touchStartPos += touchPos - previous;
    }
    aimPoint = transform().position2D() + Ulvo::GetVector2(angle + 90, lookAheadAmount);
    arrowPoint = Ulvo::GetVector2(angle + 90, 3);
}

} // namespace Korvella::Core
