#pragma once

namespace Korvella::Core {

// The ways a player earns coins during a race.
enum class EventCoinType { Pickup = 0, TakeDown = 1, JumpSpin = 2, MaxSpeed = 3, Multiplier = 4, Misc = 5 };

inline constexpr int kEventCoinTypeCount = 6;

} // namespace Korvella::Core
