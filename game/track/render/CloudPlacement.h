#pragma once

namespace Korvella::Core {

// What a cloud drew for itself, kept until its chunk first switches on and makes the cloud.
struct CloudPlacement {
    int roadPoint = 0;   // which of the chunk's road points it floats over
    float across = 0;    // 0..1 from the left end of the road to the right
    float height = 0;    // 4..8 units above the ground
    int sprite = 0;      // entry of the sprite lists
};

} // namespace Korvella::Core
