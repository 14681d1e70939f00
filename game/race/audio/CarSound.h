#pragma once
namespace Korvella::Core {

// Which clip list of a model's engine sounds.
enum class CarSound { Accelerating = 0, TopGear = 1, Decelerating = 2, Jumping = 3, Stopping = 4, Idle = 5 };

} // namespace Korvella::Core
