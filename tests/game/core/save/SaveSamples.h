/*
 * Builds one fixed save and returns it by value, so a test may change its copy without touching
 * another's. The tests serialize it for known good bytes, which they then cut short, pad or link
 * to. The list members are set explicitly and the island levels are computed in a loop.
 */
#pragma once
// Saves with something in every member, for the file tests.
#include "game/core/save/PlayerSaveData.h"

namespace SaveSamples {

using Korvella::Core::Save::IslandLevelData;
using Korvella::Core::Save::IslandLevelsSave;
using Korvella::Core::Save::PlayerSaveData;

// Three islands of eight levels, eight cars, task progress, an event record.
inline PlayerSaveData Full() {
    PlayerSaveData sd;
    sd.coins = 98765;
    sd.stars = 41;
    sd.day = "5/JAN/25";
    sd.daysPlayed = 9;
    sd.sfxVolume = 0.25f;
    sd.carVolume = 0.7f;
    sd.musicVolume = 0.1f;
    sd.autoAccelerate = true;
    sd.sfxOn = false;
    sd.musicOn = true;
    sd.vibrationOn = false;
    sd.runs = 33;
    Korvella::Core::ActiveDailyEvent e;
    e.eventName = "Dune Dash";
    e.seed = 1234;
    e.attempts = 3;
    e.completed = true;
    e.bestScore = 2;
    sd.events = std::vector{e};
    // Car 107 is in both lists, owned and still marked as new; selectedCar below is an owned car
    // too.
    sd.unlockedCars = std::vector<int>{101, 3696, 102, 103, 104, 105, 106, 107};
    sd.newUnlockedCars = std::vector<int>{107};
    sd.selectedCar = 3696;
    sd.accelerationLevel = 4;
    sd.speedLevel = 6;
    sd.nitroLevel = 2;
    sd.nitroCount = 5;
    sd.interstitialCounter = 7;
    sd.unlockCarProgress = 60;
    sd.progressCarID = 104;
    sd.doneJumpSpinFTUE = true;
    sd.raceSaveData = std::vector<int>{3, 2, 3, 1, 0};
    sd.taskPageListNum = 3;
    sd.taskPageProgress = std::vector<int>{5, 0, 2};
    sd.splitGroup = 1;
    sd.totalRaceAttempts = 58;
    sd.activeIslands = std::vector<int>{0, 3, 5};
    sd.islandSaveData = std::vector<IslandLevelsSave>{};
    for (int i = 0; i < 3; ++i) {
        IslandLevelsSave island;
        // Stars cycle through -1 to 3: island 0 starts at -1, reaches 3 at level 4 and is back at
        // -1 at level 5. Level 7, the last, stays locked.
        for (int j = 0; j < 8; ++j) island.levels.push_back({(i + j) % 5 - 1, j, j < 7, j < 3});
        sd.islandSaveData->push_back(island);
    }
    sd.completedTutorial = true;
    sd.islandsUnlocked = 2;
    sd.selectedIsland = 1;
    sd.selectedLevel = 4;
    sd.boughtCar = true;
    return sd;
}

} // namespace SaveSamples
