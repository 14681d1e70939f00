#pragma once
// What the gesture detector reports: a swipe, its movement in screen widths.
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>

namespace QuillfenZephylSDK {

enum class ZephylGestureType : uint32_t { None = 0, Swipe = 1, Everything = 1 };

// A limit on the absolute movement along one axis, in screen widths; off unless enabled.
struct ZephylGestureDirectionRequirement {
    bool Enabled = false;
    float Requirement = 0;
};

struct ZephylSwipeGestureRequirements {
    float MaxDuration = 0.5f;   // seconds of real time
    float MinLength = 0.1f;     // screen widths
    ZephylGestureDirectionRequirement MinX, MaxX, MinY, MaxY;
};

struct ZephylSwipeGesture {
    glm::vec2 Swipe{0, 0};   // up position minus down position, over the screen width
};

struct ZephylGesture {
    ZephylGestureType Type = ZephylGestureType::None;
    std::shared_ptr<ZephylSwipeGesture> Gesture;
};

} // namespace QuillfenZephylSDK
