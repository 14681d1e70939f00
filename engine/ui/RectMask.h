#pragma once
#include "engine/core/GameObject.h"

namespace engine {

// Clips the drawing of its object's children, and pointer hits on them, to its rectangle
// (a scroll view's viewport).
class RectMask final : public Behaviour {};

} // namespace engine
