#pragma once
// Process-wide game state. Every field is put back to its default by Init when the program loads.
#include "game/core/Save/IslandLevelData.h"
#include "game/race/NewLevelScore.h"

#include <optional>
#include <vector>

namespace Korvella::Core {

class GameVars {
public:
    static inline bool isDemoScene = true;   // "Gameplay" runs the demo race behind the menu
    static inline bool inMenu = true;        // the menus are shown and no player race runs
    static inline int tutorialLevel = -1;    // step of the tutorial race; -1 outside it
    static inline int selectedEvent = -1;    // linear level number of the race to build; 1 is the tutorial
    // The last improved linear level score; created by the save system's start-up.
    static inline std::optional<NewLevelScore> newLevelScore;
    // Snapshot of the island level records, per map slot, taken before a race.
    static inline std::optional<std::vector<std::vector<Save::IslandLevelData>>> islandSaveDataProgressCache;
    static inline bool isNewDay = false;     // this launch rolled the day over

    static void Init() {
        isDemoScene = true;
        inMenu = true;
        tutorialLevel = -1;
        selectedEvent = -1;
        newLevelScore.reset();
        islandSaveDataProgressCache.reset();
        isNewDay = false;
    }
};

} // namespace Korvella::Core
