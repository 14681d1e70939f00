#pragma once
#include <cstdint>

namespace QuillfenZephylSDK {

// The six sides of a box; side index i (in this order) has bit 1 << i. The 12-bit side flags
// of a mesh add inward bits: bit 6 + i means a face lies on side i's plane facing into the box.
enum class CubeSideFlags : uint32_t { None = 0, Front = 1, Back = 2, Left = 4, Right = 8, Top = 16, Bottom = 32, Everything = 63 };

} // namespace QuillfenZephylSDK
