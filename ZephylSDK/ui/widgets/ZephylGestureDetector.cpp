/*
 * Remembers where and when the pointer went down, then on release measures the movement against
 * the swipe limits and raises OnGestureDetected if they are met. OnPointerUp goes through
 * DetectGesture, which filters by the enabled types, to DetectSwipe, which measures and builds the
 * result. Both ends take their time from the virtual GetCurrentTime, so an override governs the
 * whole duration.
 */
#include "ZephylSDK/ui/widgets/ZephylGestureDetector.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace QuillfenZephylSDK {

void ZephylGestureDetector::OnPointerDown(engine::PointerEventData& e) {
    _pointerDown = true;
    _pointerDownInfo = {GetCurrentTime(), e.position};
}

void ZephylGestureDetector::OnPointerUp(engine::PointerEventData& e) {
    _pointerDown = false;
    if (auto gesture = DetectGesture(e, GetCurrentTime())) OnGestureDetected.Invoke(*gesture);
}

float ZephylGestureDetector::GetCurrentTime() const { return float(engine::Time::realtimeSinceStartup); }

std::optional<ZephylGesture> ZephylGestureDetector::DetectGesture(const engine::PointerEventData& pointerUp, float currentTime) const {
    // The types are bit flags, so the swipe bit is masked out rather than compared for equality.
    if ((uint32_t(GestureTypesToDetect) & uint32_t(ZephylGestureType::Swipe)) == 0) return std::nullopt;
    return DetectSwipe(pointerUp, currentTime);
}

std::optional<ZephylGesture> ZephylGestureDetector::DetectSwipe(const engine::PointerEventData& pointerUp, float currentTime) const {
    const auto& req = SwipeRequirements;
    if (currentTime - _pointerDownInfo.Timestamp > req.MaxDuration) return std::nullopt;
    const float screenWidth = float(engine::Screen::width > 0 ? engine::Screen::width : 1);
    // Both axes are divided by the width, which keeps the swipe's angle: on a screen 1000 pixels
    // wide, 300 across and 50 along y become 0.3 and 0.05.
    const glm::vec2 delta = (pointerUp.position - _pointerDownInfo.Position) / screenWidth;
    // Comparing squared lengths avoids a square root.
    if (delta.x * delta.x + delta.y * delta.y < req.MinLength * req.MinLength) return std::nullopt;
    // The limits see absolute values, so left and right pass alike; the reported gesture keeps the
    // signed delta.
    const float dx = std::abs(delta.x), dy = std::abs(delta.y);
    if (!FulfillsMinDirectionRequirement(dx, req.MinX) || !FulfillsMaxDirectionRequirement(dx, req.MaxX) ||
        !FulfillsMinDirectionRequirement(dy, req.MinY) || !FulfillsMaxDirectionRequirement(dy, req.MaxY))
        return std::nullopt;
    ZephylGesture gesture;
    gesture.Type = ZephylGestureType::Swipe;
    gesture.Gesture = std::make_shared<ZephylSwipeGesture>(ZephylSwipeGesture{delta});
    return gesture;
}

bool ZephylGestureDetector::FulfillsMinDirectionRequirement(float value, const ZephylGestureDirectionRequirement& req) {
    return !req.Enabled || value >= req.Requirement;
}

bool ZephylGestureDetector::FulfillsMaxDirectionRequirement(float value, const ZephylGestureDirectionRequirement& req) {
    return !req.Enabled || value <= req.Requirement;
}

} // namespace QuillfenZephylSDK
