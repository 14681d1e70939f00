/*
 * Holds the player's progress in memory and applies the rules for changing it. At start-up Awake
 * loads or creates the record, fills gaps, starts a new day if the date text has changed, fits the
 * result to the current content, writes it and takes a snapshot of the island levels. Later calls
 * change the record and notify listeners through events; some also write the file, while others
 * leave that to their caller. The snapshot in GameVars stays as it was until it is retaken, which
 * is how changes to island levels are noticed.
 */
#include "game/core/save/SaveSystem.h"

#include "game/core/ads/Analytics.h"

#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/dev/GameTests.h"
#include "game/core/GameVars.h"
#include "game/core/util/RNG.h"
#include "game/core/save/SaveManager.h"
#include "game/menus/EventsTaskList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Random.h"

#include <algorithm>

namespace Korvella::Core::Save {
namespace {

// UTF-8 to UTF-16 code units; a malformed sequence becomes U+FFFD.
std::u16string Utf16(std::string_view s) {
    // The byte count is enough room, since no sequence yields more code units than it has bytes.
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto b = uint8_t(s[i]);
        // The lead byte tells how many bytes follow: 0 for plain ASCII, 1 to 3 for longer
        // sequences, -1 for a byte that cannot start one. The mask on the next line keeps the
        // payload bits. For C3 A9, extra is 1, C3 leaves 3, and 3 << 6 | 29 hex gives E9, the
        // letter é.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        uint32_t cp = extra <= 0 ? b : b & (0x3F >> extra);
        // Checks that the whole sequence lies inside the text before the loop reads the following
        // bytes.
        bool ok = extra >= 0 && i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto c = uint8_t(s[i + size_t(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            else cp = cp << 6 | (c & 0x3F);
        }
        // Steps over one byte only, so a good character right after a broken lead byte is still
        // decoded.
        if (!ok) { out.push_back(u'\uFFFD'); ++i; continue; }
        i += size_t(extra) + 1;
        // Code points past 16 bits become a surrogate pair: 1F600 less 10000 is F600, which splits
        // into D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

} // namespace

void SaveSystem::Init() {
    // Drops the shared instance and the ready flag, so the next Awake starts as the first one did.
    instance.reset();
    initiated = false;
}

// ---- start-up ----

void SaveSystem::Awake() {
    // A second SaveSystem destroys its own object and leaves before touching the record, the file
    // or GameVars.
    if (instance && instance.get() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    if (!eventsList) {
        eventsList = GetComponent<EventsList>();
        if (!eventsList) eventsList = &gameObject().AddComponent<EventsList>();
    }
    const GameTests& switches = GameTests::Switches();
    eventsList->GetEvents(switches.zombieMode, switches.useGeneratedEvents);
    // Clears the last race's result, so none is left over from before this start.
    GameVars::newLevelScore = NewLevelScore{};

    SaveManager::RemoveLeftovers();
    std::optional<PlayerSaveData> loaded;
    // With clearDataOnLaunch the file is not even read, and the branch for a missing save then
    // writes a fresh record over it. An unreadable file takes the same branch, after Load has
    // tried to move it aside.
    if (SaveManager::SaveExists() && !switches.clearDataOnLaunch) loaded = SaveManager::Load();   // nothing when unreadable
    if (loaded) {
        saveData = std::move(*loaded);
    } else {
        engine::Log::Info("Save Doesn't exist");
        GetNewSaveFile();
        Save();
    }

    EventsTaskList::Init();
    // The order of these three matters. Repair guarantees the lists that later steps dereference,
    // such as unlockedCars. The roll-over comes before the content check because a new day
    // replaces the islands anyway, so only islands that stay in use are compared with the content.
    Repair();
    DayRollOver();
    RepairAgainstContent();

    Save();
    // Taken once the record is final; otherwise the repairs above would show up as changes in the
    // player's progress.
    SetLevelDataCache();
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    // Set last, so the flag is true only when the record is loaded, repaired and saved.
    initiated = true;
}

void SaveSystem::OnDestroy() {
    // A duplicate destroyed in Awake also ends up here and must not clear the instance of the one
    // that stays.
    if (instance.get() == this) instance.reset();
}

// Fills in what a new, old or incomplete record may lack, without looking at the day's islands.
// The steps build on each other: selectedCar takes the front of unlockedCars, which the line
// before has made non-empty, and the tutorial test reads entry 0 of raceSaveData, which is created
// first if need be.
void SaveSystem::Repair() {
    auto& sd = saveData;
    if (!sd.unlockedCars || sd.unlockedCars->empty()) sd.unlockedCars = std::vector<int>{firstCar->carID};
    if (sd.selectedCar <= 0) sd.selectedCar = sd.unlockedCars->front();
    const GameTests& switches = GameTests::Switches();
    if (switches.setUpgradeLevels) {
        sd.accelerationLevel = switches.accelerationLevel;
        sd.speedLevel = switches.speedLevel;
        sd.nitroLevel = switches.nitroLevel;
    }
    if (!sd.raceSaveData) sd.raceSaveData = std::vector<int>{0};
    if (sd.raceSaveData->empty()) sd.raceSaveData->push_back(0);   // an empty list has no tutorial entry to read
    if ((*sd.raceSaveData)[0] == 0 && switches.skipTutorial) {
        // The tutorial race has no stars yet, but the developer skips it: start at the second event.
        GameVars::selectedEvent = 2;
        // The second event needs an entry of its own, as the length of this list decides which
        // levels count as unlocked.
        if (sd.raceSaveData->size() == 1) sd.raceSaveData->push_back(0);
    } else if ((*sd.raceSaveData)[0] == 0) {
        // The tutorial race has no stars yet: arm it.
        GameVars::tutorialLevel = 0;
        GameVars::inMenu = false;
        GameVars::selectedEvent = 1;
        GameVars::isDemoScene = false;
    }
    // Passed as a callback so that the choice of the progress car can ask which cars are already
    // owned.
    auto unlocked = [this](int id) { return CarUnlocked(id); };
    // -1 stands for no choice yet. The check below also replaces an id that the content does not
    // know.
    if (sd.progressCarID == -1) sd.progressCarID = gameData->GetProgressCar(unlocked);
    const CarBodyData* car = nullptr;
    if (!gameData->GetCar(sd.progressCarID, car)) sd.progressCarID = gameData->GetProgressCar(unlocked);
    if (!sd.newUnlockedCars) sd.newUnlockedCars = std::vector<int>{};
    // Drawn once, with even odds, and kept in the save, so a player stays in the same group. It
    // uses engine::Random and not the RNG that is seeded for the day.
    if (sd.splitGroup == -1) sd.splitGroup = engine::Random::Value() < 0.5f ? 0 : 1;
}

// Three lists must agree slot by slot: the content's islandMakers, the saved activeIslands, which
// index data.islands, and the saved level records. The sizes are compared first because the loop
// uses one index for all of them. With 3 makers and 2 saved islands the answer is false at once.
bool SaveSystem::DayIslandsFitTheContent() const {
    const GameData& data = gameData.Get();
    const auto& active = saveData.activeIslands;
    const auto& records = saveData.islandSaveData;
    if (!active || !records || active->size() != data.islandMakers.size() || records->size() != active->size()) return false;
    for (size_t i = 0; i < active->size(); ++i) {
        int variant = (*active)[i];
        if (variant < 0 || variant >= int(data.islands.size())) return false;
        const Island& island = data.islands[size_t(variant)].Get();
        // An index can be in range and still point to an island made for another slot, for
        // instance after the content was reordered. Comparing the map paths catches that.
        if (island.mapData.path() != data.islandMakers[i].path()) return false;
        if ((*records)[i].levels.size() != island.locations.size()) return false;
    }
    return true;
}

// A save from another build of the content (or a damaged one) may name islands, levels or
// cars this content does not have. Each such value becomes the nearest one that exists, in one
// warning, so that the map and the race never throw on it later.
void SaveSystem::RepairAgainstContent() {
    auto& sd = saveData;
    const GameData& data = gameData.Get();
    std::string fixes;
    // Adds one entry to the warning text, such as "selectedLevel 7 -> 4", with a comma before all
    // but the first.
    auto fixed = [&fixes](const char* field, int from, int to) {
        fixes += (fixes.empty() ? "" : ", ") + std::string(field) + " " + std::to_string(from) + " -> " + std::to_string(to);
    };
    if (!DayIslandsFitTheContent()) {
        // The same seed the day started with, over this content: the islands a new day would build.
        fixes = "the day's islands rebuilt";
        // Both lists are emptied first because CreateIslandData appends. The level records start
        // afresh, so the day's stars on them are gone, while islandsUnlocked is kept and decides
        // again which levels are open.
        sd.activeIslands = std::vector<int>{};
        sd.islandSaveData = std::vector<IslandLevelsSave>{};
        RNG::Init(DaySeed(sd.day));
        CreateIslandData();
    }
    // With 3 islands, a saved 5 becomes 2 and a saved -1 becomes 0.
    int island = std::clamp(sd.selectedIsland, 0, int(sd.activeIslands->size()) - 1);
    if (island != sd.selectedIsland) fixed("selectedIsland", sd.selectedIsland, island);
    // Stored before the level is looked at: GetSelectedIsland reads this field and throws if it is
    // out of range.
    sd.selectedIsland = island;
    int level = std::clamp(sd.selectedLevel, 0, int(GetSelectedIsland().locations.size()) - 1);
    if (level != sd.selectedLevel) fixed("selectedLevel", sd.selectedLevel, level);
    sd.selectedLevel = level;
    const CarBodyData* car = nullptr;
    // Tests whether the content has the car. If not, the loop below takes the first owned car that
    // exists, and firstCar is left as the choice if none does.
    if (!data.GetCar(sd.selectedCar, car)) {
        int owned = firstCar->carID;   // the first owned car the content has
        for (int id : *sd.unlockedCars)
            if (data.GetCar(id, car)) { owned = id; break; }
        fixed("selectedCar", sd.selectedCar, owned);
        sd.selectedCar = owned;
    }
    if (!fixes.empty()) engine::Log::Warning("the save names content this game does not have; repaired: " + fixes);
}

// ---- day roll-over ----

std::string SaveSystem::DayKey(const engine::DateTime& localNow, std::string_view culture) {
    // The text serves as both the day's identity and the input of its seed, so another format
    // would start a new day for existing saves and change which seed a date gives.
    return engine::Culture::ToUpper(engine::Culture::FormatDate(localNow, "d/MMM/yy", culture), culture);
}

// Turns the day's text into a repeatable number: two running hashes, one over the units at even
// positions and one over those at odd positions, joined at the end. For the single letter A, h1 is
// 5381 * 33 ^ 65 = 177636 and h2 stays 5381. The arithmetic is unsigned, so overflow wraps in a
// defined way. Any change here alters the seeds of all days.
int SaveSystem::DaySeed(std::string_view key) {
    std::u16string units = Utf16(key);
    uint32_t h1 = 5381, h2 = 5381;
    for (size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
        h1 = (h1 * 33) ^ units[i];
        // An odd number of units ends here, before the second hash would read past the end; a zero
        // unit also ends the text.
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        h2 = (h2 * 33) ^ units[i + 1];
    }
    return int32_t(h1 + h2 * 1566083941u);
}

void SaveSystem::DayRollOver() {
    std::string key = DayKey(engine::Clock::Now());
    // Tests for a different date, not a later one, so a clock set back counts as a new day too.
    // However many days have passed, daysPlayed rises by one.
    bool newDay = key != saveData.day;
    engine::Log::Info(std::string("newDay:") + (newDay ? "True" : "False"));
    if (!newDay) return;
    GameVars::isNewDay = true;
    saveData.day = key;
    saveData.daysPlayed += 1;
    // Emptying the lists and seeding RNG must both come before CreateIslandData. The selection
    // goes back to the first island and level, as the old one referred to yesterday's islands.
    // Nothing is written here; Awake saves afterwards.
    saveData.islandSaveData = std::vector<IslandLevelsSave>{};
    saveData.activeIslands = std::vector<int>{};
    RNG::Init(DaySeed(key));
    CreateIslandData();
    saveData.selectedIsland = 0;
    saveData.selectedLevel = 0;
}

// Appends one island per maker, in content order, to two lists that must stay parallel. Callers
// empty both and seed RNG beforehand.
void SaveSystem::CreateIslandData() {
    const GameData& data = gameData.Get();
    if (!saveData.activeIslands) saveData.activeIslands = std::vector<int>{};
    if (!saveData.islandSaveData) saveData.islandSaveData = std::vector<IslandLevelsSave>{};
    for (size_t i = 0; i < data.islandMakers.size(); ++i) {
        int index = data.GetRandomIslandIndex(data.islandMakers[i]);
        saveData.activeIslands->push_back(index);
        int n = int(data.islands[size_t(index)]->locations.size());
        IslandLevelsSave island;
        for (int j = 0; j < n; ++j) {
            IslandLevelData d;
            // islandsUnlocked is the highest open index, not a count, so 0 opens the first island.
            // If that island has 5 levels, levels 0 to 3 are unlocked, 0 and 1 are also revealed,
            // and the last one stays locked. Levels on later islands are neither.
            d.unlocked = saveData.islandsUnlocked >= int(i) && j < n - 1;
            d.revealed = d.unlocked && j < 2;
            island.levels.push_back(d);
        }
        saveData.islandSaveData->push_back(std::move(island));
    }
}

// ---- file ----

void SaveSystem::Save() { SaveManager::Save(saveData); }

// Changes memory only; the file keeps its old contents until the next Save.
void SaveSystem::GetNewSaveFile() { saveData = PlayerSaveData{}; }

void SaveSystem::PopulateNewSave() {
    GetNewSaveFile();
    Save();
}

void SaveSystem::ClearData() {
    GetNewSaveFile();
    Save();
    // Reads the new file back so that memory matches what was stored. If that gives nothing, the
    // fresh record set above remains.
    if (auto loaded = SaveManager::Load()) saveData = std::move(*loaded);
}

// ---- coins, stars, cars ----

void SaveSystem::IncrementCoins(int amount, std::string_view locationDescription, std::string_view productDescription,
                                bool logAnalytics) {
    // The amount is added as it comes, so a negative one takes coins away, with no lower limit
    // applied here. Listeners get the new total, and the file is not written. Analytics is held
    // weakly and skipped if it is gone.
    saveData.coins += amount;
    OnCoinAmountUpdated.Invoke(saveData.coins);
    if (logAnalytics)
        if (auto* analytics = Analytics::instance.lock())
            analytics->IncrementCoins(amount, std::string(locationDescription), std::string(productDescription));
}

void SaveSystem::IncrementStars(int amount) {
    saveData.stars += amount;
    OnStarsAmountUpdated.Invoke(saveData.stars);
}

bool SaveSystem::CarUnlocked(int id) const {
    // The developer switch answers for all ids without adding anything to the saved list.
    if (GameTests::Switches().allCarsUnlocked) return true;
    return saveData.unlockedCars && std::find(saveData.unlockedCars->begin(), saveData.unlockedCars->end(), id) != saveData.unlockedCars->end();
}

void SaveSystem::UnlockCar(int id) {
    // A car already owned is not added twice and raises no event. With allCarsUnlocked on, this
    // returns for every id, so the switch leaves no trace in the save.
    if (CarUnlocked(id)) return;
    if (!saveData.unlockedCars) saveData.unlockedCars = std::vector<int>{};
    saveData.unlockedCars->push_back(id);
    if (!saveData.newUnlockedCars) saveData.newUnlockedCars = std::vector<int>{};
    saveData.newUnlockedCars->push_back(id);
    OnNewCarUnlocked.Invoke();
}

void SaveSystem::SeenCar(int id) {
    if (!saveData.newUnlockedCars || saveData.newUnlockedCars->empty()) return;
    auto& list = *saveData.newUnlockedCars;
    // Walks backwards because erasing shifts the later entries down; the indices still to visit
    // are unaffected. All entries with this id go, should there be several.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == id) list.erase(list.begin() + std::ptrdiff_t(i));
    OnSeenCar.Invoke();
}

// ---- upgrades, boosters, tasks ----

int SaveSystem::GetLevel(Upgrade u) const {
    switch (u) {
    case Upgrade::Speed: return saveData.speedLevel;
    case Upgrade::Acceleration: return saveData.accelerationLevel;
    case Upgrade::Nitro: return saveData.nitroLevel;
    }
    // Reached only by a value outside the three enumerators, for instance one cast from an
    // integer.
    throw ArgumentOutOfRangeError("upgrade");
}

// The level rises before the task store writes the file, for every upgrade: the coins paid
// for it are already taken, and a file with the coins gone but the old level would lose the
// purchase if the game stopped before the next save point.
void SaveSystem::IncrementLevel(Upgrade u) {
    NitroCharge task;
    switch (u) {
    case Upgrade::Speed: saveData.speedLevel += 1; task = NitroCharge::UpgradeSpeed; break;
    case Upgrade::Nitro: saveData.nitroLevel += 1; task = NitroCharge::UpgradeNitro; break;
    case Upgrade::Acceleration: saveData.accelerationLevel += 1; task = NitroCharge::UpgradeAcceleration; break;
    // Throws before a task is registered or anything is saved, so a bad value has no effect.
    default: throw ArgumentOutOfRangeError("upgrade");
    }
    EventsTaskList::RegisterTaskComplete(task);
    EventsTaskList::Save();
    // Raised last, when listeners can already read the new level.
    OnLevelsChanged.Invoke();
}

int SaveSystem::GetBoosterCount(Booster b) const {
    if (b == Booster::Nitro) return saveData.nitroCount;
    throw ArgumentOutOfRangeError("booster");
}

void SaveSystem::IncrementBooster(Booster b, int amount) {
    // Nitro is the only booster with a stored count; any other value is refused before anything
    // changes.
    if (b != Booster::Nitro) throw ArgumentOutOfRangeError("booster");
    saveData.nitroCount += amount;
    OnBoostersChanged.Invoke();
}

int SaveSystem::GetTaskProgress(int i) const {
    // A missing list is treated like an index out of range, so callers handle one kind of error.
    if (!saveData.taskPageProgress || i < 0 || i >= int(saveData.taskPageProgress->size())) throw ArgumentOutOfRangeError("index");
    return (*saveData.taskPageProgress)[size_t(i)];
}

// ---- the linear level list ----

int SaveSystem::GetNextLevelNum() const { return saveData.raceSaveData ? int(saveData.raceSaveData->size()) : 0; }

// The length of raceSaveData is the number of unlocked levels and also the index of the next one:
// with 3 entries, levels 0 to 2 are unlocked and 3 comes next.
bool SaveSystem::NextLevelUnlocked(int n) const {
    return GameTests::Switches().allLevelsUnlocked || (n >= 0 && n < GetNextLevelNum());
}

void SaveSystem::UnlockLevel(int n) {
    // Only the level right after the last can be added, which keeps the list free of gaps. With 3
    // entries, asking for 3 appends, while 2 or 5 does nothing.
    if (n != GetNextLevelNum()) return;
    if (!saveData.raceSaveData) saveData.raceSaveData = std::vector<int>{};
    saveData.raceSaveData->push_back(0);
}

// Keeps the better result: storing fewer stars would erase the best one, and 0 on entry 0
// would arm the tutorial again at the next launch.
void SaveSystem::SetLevelStars(int n, int s) {
    if (n < 0 || n >= GetNextLevelNum()) return;
    int& stored = (*saveData.raceSaveData)[size_t(n)];
    if (stored < s) {
        // Built before stored is overwritten, as it carries both results: going from 2 stars to 3
        // records the pair 2 and 3.
        GameVars::newLevelScore = NewLevelScore{true, n, stored, s};
        stored = s;
    }
}

// A level counted as unlocked by the developer switch may lie beyond the list: it has no stars.
int SaveSystem::GetLevelStars(int n) const {
    return NextLevelUnlocked(n) && n >= 0 && n < GetNextLevelNum() ? (*saveData.raceSaveData)[size_t(n)] : 0;
}

// ---- island level records ----

std::vector<IslandLevelData>& SaveSystem::Levels(int island) {
    // Shares the range checks of the const version. Casting const away is allowed because this
    // object is itself not const here.
    return const_cast<std::vector<IslandLevelData>&>(std::as_const(*this).Levels(island));
}

const std::vector<IslandLevelData>& SaveSystem::Levels(int island) const {
    if (!saveData.islandSaveData || island < 0 || island >= int(saveData.islandSaveData->size())) throw ArgumentOutOfRangeError("island");
    return (*saveData.islandSaveData)[size_t(island)].levels;
}

// Like Levels, but reads the snapshot, so it answers with the state at the last SetLevelDataCache.
const std::vector<IslandLevelData>& SaveSystem::CacheLevels(int island) const {
    auto& cache = GameVars::islandSaveDataProgressCache;
    if (!cache || island < 0 || island >= int(cache->size())) throw ArgumentOutOfRangeError("island");
    return (*cache)[size_t(island)];
}

// Hands out a reference into the live record, so writing through it changes the save. It must not
// be kept across a day roll-over or a reload, which replace the lists.
IslandLevelData& SaveSystem::GetIslandLevelSaveData(int island, int level) {
    auto& levels = Levels(island);
    if (level < 0 || level >= int(levels.size())) throw ArgumentOutOfRangeError("level");
    return levels[size_t(level)];
}

IslandLevelData& SaveSystem::GetIslandLevelSaveData() { return GetIslandLevelSaveData(saveData.selectedIsland, saveData.selectedLevel); }

int SaveSystem::GetIslandLevelStars(int island, int level) const {
    return const_cast<SaveSystem*>(this)->GetIslandLevelSaveData(island, level).stars;
}

// Stores the rating as given, even a lower one, and does not save.
void SaveSystem::SetIslandLevelStars(int island, int level, int starRating) { GetIslandLevelSaveData(island, level).stars = starRating; }

// Unlike the version with indices, this one keeps the better rating for the selected level and
// writes the file only if it improved.
void SaveSystem::SetIslandLevelStars(int starRating) {
    IslandLevelData& d = GetIslandLevelSaveData();
    if (starRating <= d.stars) return;
    d.stars = starRating;
    Save();
}

// Returns the count including this attempt; saving is left to the caller.
int SaveSystem::IncrementSelectIslandAttempts() { return ++GetIslandLevelSaveData().attempts; }

// Goes through two indices: with activeIslands of 4 and 7, map slot 1 leads to data.islands[7].
// Both are checked, because the second comes from the save and may not fit the content.
const Island& SaveSystem::GetIsland(int mapNum) const {
    const GameData& data = gameData.Get();
    if (!saveData.activeIslands || mapNum < 0 || mapNum >= int(saveData.activeIslands->size())) throw ArgumentOutOfRangeError("mapNum");
    int index = (*saveData.activeIslands)[size_t(mapNum)];
    if (index < 0 || index >= int(data.islands.size())) throw ArgumentOutOfRangeError("index");
    return data.islands[size_t(index)].Get();
}

const Island& SaveSystem::GetSelectedIsland() const { return GetIsland(saveData.selectedIsland); }

const DailyEvent& SaveSystem::GetSelectedIslandLevel() const {
    const Island& island = GetSelectedIsland();
    // The saved level is checked against the island's own locations, whose number can differ
    // between islands.
    if (saveData.selectedLevel < 0 || saveData.selectedLevel >= int(island.locations.size())) throw ArgumentOutOfRangeError("level");
    return island.locations[size_t(saveData.selectedLevel)].eventData;
}

// ---- unlocks, reveals, boss and snapshot ----

bool SaveSystem::IslandUnlocked(int islandNum) const { return saveData.islandsUnlocked >= islandNum; }

bool SaveSystem::IsIslandLocationRevealed(int islandNum, int locationNum) const {
    return const_cast<SaveSystem*>(this)->GetIslandLevelSaveData(islandNum, locationNum).revealed;
}

// Changes the record and notifies, but leaves saving to the caller; RevealIslandLevel does save.
void SaveSystem::UnlockIslandLevel(int island, int level) {
    GetIslandLevelSaveData(island, level).unlocked = true;
    OnIslandLevelUnlocked.Invoke(island, level);
}

void SaveSystem::RevealIslandLevel(int island, int level) {
    GetIslandLevelSaveData(island, level).revealed = true;
    OnIslandLevelRevealed.Invoke(island, level);
    Save();
}

void SaveSystem::UnlockIsland(int island) {
    if (saveData.islandsUnlocked >= island) return;
    int n = int(Levels(island).size());   // a slot past the day's last is refused before anything changes
    // Set before the event so that a listener asking IslandUnlocked gets the new answer. As the
    // value is a high-water mark, all lower islands count as unlocked too.
    saveData.islandsUnlocked = island;
    OnIslandUnlocked.Invoke(island);
    // Opens all levels but the last, the same rule as in CreateIslandData. Revealing levels 0 and
    // 1 afterwards needs an island with at least two levels.
    for (int j = 0; j < n - 1; ++j) UnlockIslandLevel(island, j);
    RevealIslandLevel(island, 0);
    RevealIslandLevel(island, 1);
    // Retaken here so that the unlocks just made are not reported as pending changes by
    // CacheNeedsUpdating.
    SetLevelDataCache();
    Save();
}

// Copies each level so that later changes to the record leave the snapshot alone. Without island
// records the snapshot is present but empty, which CacheNeedsUpdating accepts as current.
void SaveSystem::SetLevelDataCache() {
    std::vector<std::vector<IslandLevelData>> cache;
    if (saveData.islandSaveData)
        for (auto& island : *saveData.islandSaveData) {
            std::vector<IslandLevelData> copy;
            copy.reserve(island.levels.size());
            for (auto& d : island.levels) copy.push_back(d.DeepCopy());
            cache.push_back(std::move(copy));
        }
    GameVars::islandSaveDataProgressCache = std::move(cache);
}

bool SaveSystem::CacheNeedsUpdating() const {
    auto& cache = GameVars::islandSaveDataProgressCache;
    size_t islands = saveData.islandSaveData ? saveData.islandSaveData->size() : 0;
    // A snapshot of another shape is out of date as a whole.
    if (!cache || cache->size() != islands) return true;
    for (size_t i = 0; i < islands; ++i) {
        auto& now = (*saveData.islandSaveData)[i].levels;
        auto& before = (*cache)[i];
        if (now.size() != before.size()) return true;
        // Stars and the unlocked flag decide; a change in attempts or revealed alone does not make
        // the snapshot outdated.
        for (size_t j = 0; j < now.size(); ++j)
            if (now[j].stars != before[j].stars || now[j].unlocked != before[j].unlocked) return true;
    }
    return false;
}

bool SaveSystem::BossUnlocked(int island) const {
    auto& levels = Levels(island);
    // Looks at all levels but the last, each of which needs at least one star. Writing j + 1 <
    // size avoids the wrap-around of size - 1 on an empty list; with no level or just one, the
    // answer is true.
    for (size_t j = 0; j + 1 < levels.size(); ++j)
        if (levels[j].stars < 1) return false;
    return true;
}

bool SaveSystem::BossUnlockedCache(int island) const {
    auto& levels = CacheLevels(island);
    for (size_t j = 0; j + 1 < levels.size(); ++j)
        if (levels[j].stars < 3) return false;
    return true;
}

bool SaveSystem::DoBossUnlock(int island) const { return !BossUnlockedCache(island) && BossUnlocked(island); }

int SaveSystem::GetIslandLevelStarsFromCache(int island, int level) const { return GetIslandLevelSaveDataFromCache(island, level).stars; }

// Range errors surface as exceptions here too: a missing snapshot or bad island throws in
// CacheLevels, a bad level on the next check.
const IslandLevelData& SaveSystem::GetIslandLevelSaveDataFromCache(int island, int level) const {
    auto& levels = CacheLevels(island);
    if (level < 0 || level >= int(levels.size())) throw ArgumentOutOfRangeError("level");
    return levels[size_t(level)];
}

} // namespace Korvella::Core::Save
