// Save and load of a full save: 3 islands of 8 levels, 8 cars, task progress.
#include "game/core/save/SaveManager.h"

#include "engine/platform/Files.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

namespace {

using namespace Korvella::Core::Save;

// Fixed values, so the serialise, load and disk benchmarks all work on the same data.
PlayerSaveData FullSave() {
    PlayerSaveData sd;
    sd.coins = 98765;
    sd.stars = 41;
    sd.day = "5/JAN/25";
    sd.daysPlayed = 9;
    sd.unlockedCars = std::vector<int>{101, 3696, 102, 103, 104, 105, 106, 107};
    sd.newUnlockedCars = std::vector<int>{107};
    sd.selectedCar = 3696;
    sd.raceSaveData = std::vector<int>{3, 2, 3, 1, 0};
    sd.taskPageListNum = 3;
    sd.taskPageProgress = std::vector<int>{5, 0, 2};
    sd.splitGroup = 1;
    sd.activeIslands = std::vector<int>{0, 3, 5};
    // The three entries must exist before the loop below, which indexes into them.
    sd.islandSaveData = std::vector<IslandLevelsSave>(3);
    // The first value cycles through -1 to 2: island 2, level 3 gives 5 % 4 - 1 = 0. The flags
    // hold for the first seven and the first three levels of an island.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 8; ++j) (*sd.islandSaveData)[size_t(i)].levels.push_back({(i + j) % 4 - 1, j, j < 7, j < 3});
    sd.completedTutorial = true;
    sd.islandsUnlocked = 2;
    return sd;
}

void BM_SaveFullSave(benchmark::State& state) {
    PlayerSaveData sd = FullSave();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out = SaveManager::Serialize(sd);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_SaveFullSave)->Unit(benchmark::kMicrosecond);

void BM_LoadFullSave(benchmark::State& state) {
    // Serialised once ahead of the loop, so the timing covers Deserialize alone.
    std::string bytes = SaveManager::Serialize(FullSave());
    for (auto _ : state) {
        PlayerSaveData sd = SaveManager::Deserialize(bytes);
        benchmark::DoNotOptimize(sd);
    }
    state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(BM_LoadFullSave)->Unit(benchmark::kMicrosecond);

// What a save point costs the game: the bytes, and the durable write of the file (temporary
// file, flush to the disk, rename, folder flush), in a throw-away data folder.
void BM_SaveFullSaveToDisk(benchmark::State& state) {
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("korvella-save-bench-" + std::to_string(::getpid()));
    // Must come before the first Save, or the benchmark would write to the default data folder.
    engine::Paths::UseRoot(root);
    PlayerSaveData sd = FullSave();
    for (auto _ : state)
        if (!SaveManager::Save(sd)) state.SkipWithError("the save could not be written");
    // Paths go back to the defaults before the folder is deleted, so later code in this process
    // does not point at a missing root.
    engine::Paths::UseDefaults();
    std::error_code ec;
    // The error_code overload reports a failed cleanup without throwing; the result is ignored.
    fs::remove_all(root, ec);
}
BENCHMARK(BM_SaveFullSaveToDisk)->Unit(benchmark::kMillisecond);

} // namespace
