#pragma once
#include "engine/core/GameObject.h"

namespace engine {

// Keeps its rectangle over the screen's safe area (Screen::safeArea): it stretches between
// anchors matching the safe area, with no offsets. Meant for a child of a root canvas.
class SafeArea final : public Behaviour {
public:
    void ApplySafeArea();
};

} // namespace engine
