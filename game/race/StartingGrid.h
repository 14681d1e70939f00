#pragma once
// The field of a race, the generator's last placement stage: fills the computer cars up to the
// event's counts, gives each its role (rival, opponent, drone), names and starts them, lines
// rivals, opponents and the player up behind the start (or spreads them along the track for a
// rolling start), strings the drones along the race and gives every car the centre path.
namespace Korvella::Core {

class CurveTrackCreator;

class StartingGrid {
public:
    // Uses the creator's player, aiCars, carTemplate and carPositioning, its lines and road
    // points, and the event it builds. Draws from RNG in the order the stage fixes.
    static void Place(CurveTrackCreator& creator);
};

} // namespace Korvella::Core
