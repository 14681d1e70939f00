#pragma once
// The persistent owner of the player's progress. Created first in the first scene: it loads or
// creates the save, repairs it, rolls the day over and then offers the operations through which
// the rest of the game changes coins, stars, cars, upgrade levels, boosters, the linear level
// list and the island level records. Other code reads `instance->saveData` directly and writes
// plain fields in place; those reach the file at the next save point.
#include "game/core/data/DailyEvent.h"
#include "game/core/data/EventsList.h"
#include "game/core/data/GameData.h"
#include "game/core/save/Booster.h"
#include "game/core/save/PlayerSaveData.h"
#include "game/menus/Island.h"
#include "game/race/CarBodyData.h"

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/Clock.h"

#include <string>
#include <string_view>

namespace Korvella::Core::Save {

class SaveSystem final : public engine::Behaviour {
public:
    static inline engine::Ref<SaveSystem> instance;
    static inline bool initiated = false;   // start-up has finished

    PlayerSaveData saveData;
    engine::AssetRef<CarBodyData> firstCar;   // every save owns at least this car
    engine::Ref<EventsList> eventsList;       // the catalogue start-up fills; one on this object when unset
    engine::AssetRef<GameData> gameData{"GameData"};

    engine::Event<int> OnCoinAmountUpdated;    // new total
    engine::Event<int> OnStarsAmountUpdated;   // new total
    engine::Event<> OnLevelsChanged;
    engine::Event<> OnBoostersChanged;
    engine::Event<> OnNewCarUnlocked;
    engine::Event<> OnSeenCar;
    engine::Event<int> OnIslandUnlocked;            // island
    engine::Event<int, int> OnIslandLevelRevealed;  // island, level
    engine::Event<int, int> OnIslandLevelUnlocked;  // island, level

    // Program load: no save system yet, start-up not done.
    static void Init();

    void Save();

    void IncrementCoins(int amount, std::string_view locationDescription, std::string_view productDescription, bool logAnalytics);
    int Coins() const { return saveData.coins; }
    void IncrementStars(int amount);
    int Stars() const { return saveData.stars; }

    bool CarUnlocked(int id) const;
    void UnlockCar(int id);
    void SeenCar(int id);

    int GetLevel(Upgrade u) const;
    void IncrementLevel(Upgrade u);
    int GetBoosterCount(Booster b) const;
    void IncrementBooster(Booster b, int amount);
    int GetTaskProgress(int i) const;

    // The linear level list.
    int GetNextLevelNum() const;
    bool NextLevelUnlocked(int n) const;
    void UnlockLevel(int n);
    void SetLevelStars(int n, int s);
    int GetLevelStars(int n) const;

    // The day's islands. Indices outside the lists raise ArgumentOutOfRangeError.
    int GetIslandLevelStars(int island, int level) const;
    IslandLevelData& GetIslandLevelSaveData(int island, int level);
    IslandLevelData& GetIslandLevelSaveData();   // the selected level
    void SetIslandLevelStars(int island, int level, int starRating);   // unconditionally (developer tools)
    void SetIslandLevelStars(int starRating);    // the selected level, only when raised; saves then
    int IncrementSelectIslandAttempts();
    const DailyEvent& GetSelectedIslandLevel() const;
    const Island& GetSelectedIsland() const;
    const Island& GetIsland(int mapNum) const;

    bool IslandUnlocked(int islandNum) const;
    bool IsIslandLocationRevealed(int islandNum, int locationNum) const;
    void UnlockIsland(int island);
    void UnlockIslandLevel(int island, int level);
    void RevealIslandLevel(int island, int level);
    bool BossUnlocked(int island) const;
    bool BossUnlockedCache(int island) const;
    bool DoBossUnlock(int island) const;
    bool CacheNeedsUpdating() const;
    void SetLevelDataCache();
    int GetIslandLevelStarsFromCache(int island, int level) const;
    const IslandLevelData& GetIslandLevelSaveDataFromCache(int island, int level) const;

    void GetNewSaveFile();
    void PopulateNewSave();
    void ClearData();

    // The day key: the local date as "d/MMM/yy" in the culture ("/" is its date separator),
    // upper-cased in that culture. An empty culture is the device's.
    static std::string DayKey(const engine::DateTime& localNow, std::string_view culture = {});
    // The seed of a day key: two multiply-by-33 lanes over its UTF-16 code units.
    static int DaySeed(std::string_view key);
    // Rolls the day over when the key of now differs from the saved one.
    void DayRollOver();
    // Builds the day's islands from the seeded RNG: one variant per map slot, fresh level records.
    void CreateIslandData();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Repair();
    void RepairAgainstContent();
    bool DayIslandsFitTheContent() const;
    std::vector<IslandLevelData>& Levels(int island);
    const std::vector<IslandLevelData>& Levels(int island) const;
    const std::vector<IslandLevelData>& CacheLevels(int island) const;
};

} // namespace Korvella::Core::Save
