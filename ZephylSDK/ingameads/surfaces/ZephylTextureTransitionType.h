#pragma once
#include <cstdint>

namespace QuillfenZephylSDK {

// How a surface moves from one creative to the next (drawn by "Zephyl/TextureTransition").
enum class ZephylTextureTransitionType : int32_t { Push = 0, Blinds = 1, Dots = 2, Fade = 3, Doors = 4, Pixels = 5, CircleOutIn = 6, HexagonOutIn = 7, Zoom = 8 };

} // namespace QuillfenZephylSDK
