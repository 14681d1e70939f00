#pragma once
// The race of the "Gameplay" scene, built in one place: the track creator (first, so that it
// seeds RNG before any car makes its creation draws), race control, the player's car with its
// controller, one computer car that the grid copies, the race screen's touch plate, the birds,
// the leader's crown and the zombies' manager (with zombies only in zombie mode).
//
// Other parts of the race scene (the track's renderer, the HUD) attach to what Build returns.
#include "game/core/data/ActiveDailyEvent.h"

#include <optional>

namespace engine { class GameObject; class Transform; }

namespace Korvella::Core {

class Car;
class CurveTrackCreator;
class TrackManager;

class RaceScene {
public:
    struct Parts {
        CurveTrackCreator* creator = nullptr;
        TrackManager* trackManager = nullptr;
        Car* player = nullptr;
        engine::GameObject* raceScreen = nullptr;   // the race's screen canvas
    };

    // The race runner's event; when set, the next race scene races it instead of the saved
    // selection. A player's game never sets it.
    static inline std::optional<ActiveDailyEvent> runnerEvent;

    // Builds the race into the scene being loaded (call from the scene's builder, after its camera).
    static Parts Build();

    // A car made the way every car of a race is made; inactive until the grid starts it.
    static Car* MakeCar(engine::Transform* parent, bool isPlayer);
};

} // namespace Korvella::Core
