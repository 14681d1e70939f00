/*
 * Tells the two kinds of zombie apart by fixed numbers.
 */
#pragma once
#include <cstdint>

namespace Korvella::Core {

enum class ZombieType : int32_t { Standard = 0, Boomer = 1 };

} // namespace Korvella::Core
