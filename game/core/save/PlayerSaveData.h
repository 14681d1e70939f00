#pragma once
// The player's whole progress, as the save file holds it. The members are in file order;
// the initialisers are the values of a new save. An absent list is an empty optional.
#include "game/core/data/ActiveDailyEvent.h"
#include "game/core/save/IslandLevelsSave.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvella::Core::Save {

struct PlayerSaveData {
    int coins = 0;                 // only through SaveSystem::IncrementCoins
    int stars = 0;                 // only through SaveSystem::IncrementStars
    std::string day;               // day key of the last day roll-over
    int daysPlayed = 0;
    float sfxVolume = 1;
    float carVolume = 1;
    float musicVolume = 1;
    bool autoAccelerate = false;
    bool sfxOn = true;
    bool musicOn = true;
    bool vibrationOn = true;
    int runs = 0;
    std::optional<std::vector<ActiveDailyEvent>> events;              // nothing fills it
    std::optional<std::vector<int>> unlockedCars = std::vector<int>{};     // in unlock order
    std::optional<std::vector<int>> newUnlockedCars = std::vector<int>{};  // not yet seen in the garage
    int selectedCar = -1;
    int accelerationLevel = 1;
    int speedLevel = 1;
    int nitroLevel = 1;
    int nitroCount = 3;
    int interstitialCounter = 0;
    int unlockCarProgress = 0;
    int progressCarID = -1;
    bool doneJumpSpinFTUE = false;
    std::optional<std::vector<int>> raceSaveData;       // stars per linear level; entry 0 is the tutorial
    int taskPageListNum = 0;
    std::optional<std::vector<int>> taskPageProgress;   // count reached per task of the page
    int splitGroup = -1;
    int totalRaceAttempts = 0;
    std::optional<std::vector<int>> activeIslands;      // per map slot: index into the game data's islands
    std::optional<std::vector<IslandLevelsSave>> islandSaveData;   // per map slot: its level records
    bool completedTutorial = false;
    int islandsUnlocked = -1;
    int selectedIsland = 0;
    int selectedLevel = 0;
    bool boughtCar = false;
};

} // namespace Korvella::Core::Save
