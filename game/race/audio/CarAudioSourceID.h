#pragma once
namespace Korvella::Core {

// An engine state, and the id of the looping source that sounds it.
enum class CarAudioSourceID { Idle = 0, Accelerating = 1, TopGear = 2, Decelerating = 3, Jumping = 4, Stopping = 5 };

} // namespace Korvella::Core
