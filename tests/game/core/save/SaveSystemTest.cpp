// Start-up of the save system, its operations and the day's islands, as the game uses them.
#include "SaveSamples.h"
#include "SaveSystemFixture.h"

#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/track/CurveTrackCreator.h"

#include <set>

using namespace Korvella::Core;
using namespace Korvella::Core::Save;

namespace {

// Path of the map template behind an island variant. The variant indexes data.islands without a
// check, so pass a value taken from activeIslands. Compare the result as text: two equal paths may
// have different addresses.
const char* TemplateOf(const GameData& data, int variant) { return data.islands[size_t(variant)]->mapData.path().c_str(); }

} // namespace

// With no file in the fresh folder, start-up has to create the defaults, count the first day, pick
// the islands and write the result. The pinned clock, 5 January 2025, fixes the day key.
TEST_F(SaveSystemTest, FirstLaunchWritesTheDefaultsAndBuildsTheDay) {
    SaveSystem& s = Launch();

    EXPECT_TRUE(SaveSystem::initiated);
    EXPECT_EQ(SaveSystem::instance.get(), &s);
    EXPECT_TRUE(log.Contains("Save Doesn't exist"));
    EXPECT_TRUE(log.Contains("newDay:True"));
    // A missing file is not a failed load: it logs the "doesn't exist" message alone, while a
    // damaged file logs both.
    EXPECT_FALSE(log.Contains("Failed To Load File"));

    // Read back from disk rather than from s.saveData, which shows that start-up has already
    // written the file without a call to Save.
    PlayerSaveData f = FileContent();
    EXPECT_EQ(f.coins, 0);
    EXPECT_EQ(f.stars, 0);
    EXPECT_EQ(f.day, "5/JAN/25");
    EXPECT_EQ(f.daysPlayed, 1);
    EXPECT_EQ(f.sfxVolume, 1);
    EXPECT_TRUE(f.sfxOn && f.musicOn && f.vibrationOn);
    EXPECT_FALSE(f.autoAccelerate);
    // Absent and empty are different states here: events has no list at all, while newUnlockedCars
    // below holds an empty one.
    EXPECT_EQ(f.events, std::nullopt);
    EXPECT_EQ(f.unlockedCars, std::vector<int>{1});
    EXPECT_EQ(f.newUnlockedCars, std::vector<int>{});
    EXPECT_EQ(f.selectedCar, 1);
    EXPECT_EQ(f.accelerationLevel, 1);
    EXPECT_EQ(f.speedLevel, 1);
    EXPECT_EQ(f.nitroLevel, 1);
    EXPECT_EQ(f.nitroCount, 3);
    EXPECT_EQ(f.raceSaveData, std::vector<int>{0});
    EXPECT_EQ(f.taskPageListNum, 0);
    EXPECT_EQ(f.taskPageProgress, (std::vector<int>{0, 0, 0}));   // the first page has three tasks
    // The split group and the gift car are drawn, so the checks accept each valid outcome instead
    // of tying the test to the number of draws made before.
    EXPECT_TRUE(f.splitGroup == 0 || f.splitGroup == 1);
    EXPECT_TRUE(f.progressCarID == 2104 || f.progressCarID == 3696 || f.progressCarID == 5120);   // the gift cars
    EXPECT_FALSE(f.completedTutorial);
    // This is the index of the highest unlocked slot, not a count: -1 means none, and unlocking
    // slot 0 makes it 0.
    EXPECT_EQ(f.islandsUnlocked, -1);
    EXPECT_EQ(f.selectedIsland, 0);
    EXPECT_EQ(f.selectedLevel, 0);

    // One variant of each template, in slot order; nothing unlocked or revealed yet.
    const GameData& data = s.gameData.Get();
    // Stops the test before the optionals are dereferenced below; an EXPECT would carry on into an
    // empty one.
    ASSERT_TRUE(f.activeIslands && f.islandSaveData);
    ASSERT_EQ(f.activeIslands->size(), 3u);
    ASSERT_EQ(f.islandSaveData->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        int variant = (*f.activeIslands)[size_t(i)];
        EXPECT_STREQ(TemplateOf(data, variant), data.islandMakers[size_t(i)].path().c_str());
        auto& levels = (*f.islandSaveData)[size_t(i)].levels;
        EXPECT_EQ(levels.size(), data.islands[size_t(variant)]->locations.size());
        // Stars start at -1, which is distinct from a stored result of 0; then come 0 attempts,
        // not unlocked, not revealed.
        for (auto& d : levels) EXPECT_EQ(d, (IslandLevelData{-1, 0, false, false}));
    }

    // The tutorial is armed and the snapshot taken.
    EXPECT_EQ(GameVars::tutorialLevel, 0);
    // Arming follows from entry 0 of raceSaveData, which is 0 in a new save. With stars there, the
    // game starts in the menu instead, as the starred tutorial test shows.
    EXPECT_FALSE(GameVars::inMenu);
    EXPECT_EQ(GameVars::selectedEvent, 1);
    EXPECT_FALSE(GameVars::isDemoScene);
    EXPECT_TRUE(GameVars::isNewDay);
    ASSERT_TRUE(GameVars::newLevelScore.has_value());
    EXPECT_FALSE(GameVars::newLevelScore->hasNewLevelScore);
    EXPECT_FALSE(s.CacheNeedsUpdating());
}

// Removing the file leaves the second launch nothing to read the islands from, and the test does
// not seed the random generator again. Equal islands therefore have to come from the date.
TEST_F(SaveSystemTest, TheSameDateGivesTheSameIslandsOnEveryLaunch) {
    Launch();
    PlayerSaveData first = FileContent();
    std::filesystem::remove(SaveManager::SaveFilePath());
    Relaunch();
    EXPECT_EQ(FileContent().activeIslands, first.activeIslands);
}

TEST_F(SaveSystemTest, SameDayKeepsTheIslandsAndANewDayRebuildsThem) {
    SaveSystem& s = Launch();
    s.saveData.islandsUnlocked = 1;
    s.saveData.selectedIsland = 1;
    s.saveData.selectedLevel = 3;
    s.GetIslandLevelSaveData(0, 0).stars = 3;
    // Needed because quitting saves nothing: without it the second launch would read the file from
    // the first start-up, with no stars and no selection.
    s.Save();

    log.lines.clear();
    // Relaunch destroys the object behind s, so only the new reference may be used from here on.
    SaveSystem& again = Relaunch();
    EXPECT_TRUE(log.Contains("newDay:False"));
    EXPECT_FALSE(log.Contains("Save Doesn't exist"));
    EXPECT_FALSE(GameVars::isNewDay);
    EXPECT_EQ(again.saveData.daysPlayed, 1);
    EXPECT_EQ(again.GetIslandLevelStars(0, 0), 3);
    EXPECT_EQ(again.saveData.selectedLevel, 3);

    // The next date gives a new key, so the day is counted and the islands are rebuilt. The
    // unlocked slots carry over, but the selection and the level results do not.
    SetDate(2025, 1, 6);
    log.lines.clear();
    SaveSystem& next = Relaunch();
    EXPECT_TRUE(log.Contains("newDay:True"));
    EXPECT_TRUE(GameVars::isNewDay);
    PlayerSaveData f = FileContent();
    EXPECT_EQ(f.day, "6/JAN/25");
    EXPECT_EQ(f.daysPlayed, 2);
    EXPECT_EQ(f.islandsUnlocked, 1);   // unlocks stay across days
    EXPECT_EQ(f.selectedIsland, 0);
    EXPECT_EQ(f.selectedLevel, 0);
    // Slots up to the highest unlocked one start with every level but the boss unlocked and
    // the first two revealed; the others start locked.
    for (int i = 0; i < 3; ++i) {
        // islandsUnlocked is 1, so slots 0 and 1 qualify and slot 2 stays locked. In a list of 8
        // levels, 0 to 6 would be unlocked, 0 and 1 revealed as well, and the boss at 7 locked.
        auto& levels = (*f.islandSaveData)[size_t(i)].levels;
        int n = int(levels.size());
        for (int j = 0; j < n; ++j) {
            bool unlocked = i <= 1 && j < n - 1;
            EXPECT_EQ(levels[size_t(j)], (IslandLevelData{-1, 0, unlocked, unlocked && j < 2})) << "slot " << i << " level " << j;
        }
    }
    // The 3 stars saved the day before went with the old level list.
    EXPECT_EQ(next.GetIslandLevelStars(0, 0), -1);
}

// Days are compared by key text, not by calendar date. The unchanged date reads "5/JAN/25" in one
// culture and "5.JAN..25" in the other, so switching language counts a second day.
TEST_F(SaveSystemTest, AnotherLanguageOnTheSameDateStartsANewDay) {
    Launch();
    engine::Culture::SetCurrent("de-DE");
    log.lines.clear();
    Relaunch();
    EXPECT_TRUE(log.Contains("newDay:True"));
    EXPECT_EQ(FileContent().day, "5.JAN..25");
    EXPECT_EQ(FileContent().daysPlayed, 2);
}

TEST(DayKey, IsTheCulturesShortDateUpperCasedInThatCulture) {
    // The keys are UTF-8, with non-ASCII letters written as byte escapes. A hex escape takes in
    // all hex digits that follow it, so a new key with a letter from A to F right after one needs
    // the literal split in two.
    struct Case {
        engine::DateTime date;
        const char* culture;
        const char* key;
    } cases[] = {
        {{2025, 1, 5}, "en-US", "5/JAN/25"},
        {{2024, 10, 31}, "en-US", "31/OCT/24"},
        {{2025, 1, 5}, "de-DE", "5.JAN..25"},           // "." separator and the abbreviation's own dot
        {{2025, 3, 1}, "de-DE", "1.M\xC3\x84RZ.25"},    // MÄRZ
        {{2025, 4, 9}, "tr-TR", "9.N\xC4\xB0S.25"},     // Turkish upper case: dotted capital I
        {{2024, 10, 31}, "tr-TR", "31.EK\xC4\xB0.24"},
    };
    for (auto& c : cases) EXPECT_EQ(SaveSystem::DayKey(c.date, c.culture), c.key) << c.culture;
}

// Worked for "a": the first lane is (5381 * 33) ^ 97 = 177604, the second stays at 5381, and
// 177604 + 5381 * 1566083941 wraps in 32 bits to 372029373. The unsigned suffixes in the empty-key
// case make the wrap well defined. The seed decides the day's islands, so a changed hash would
// change them for a given date.
TEST(DayKey, SeedIsTheTwoLaneHashOfTheKeysText) {
    struct Case {
        const char* key;
        int seed;
    } cases[] = {
        {"5/JAN/25", 602686843},
        {"abc", 1099313834},
        {"a", 372029373},   // odd length: the second lane stays at its start value
        {"", int32_t(5381u + 5381u * 1566083941u)},
    };
    for (auto& c : cases) EXPECT_EQ(SaveSystem::DaySeed(c.key), c.seed) << c.key;
    // Text after a code unit 0 is not hashed.
    EXPECT_EQ(SaveSystem::DaySeed(std::string_view("abc\0xyz", 7)), 1099313834);
}

// Whatever the damage, start-up has to log the failure, go on as for a first launch, keep the bad
// bytes aside unchanged and leave a readable file at the save path.
TEST_F(SaveSystemTest, DamagedFilesGiveAFreshSaveAndAreKeptAside) {
    std::string good = SaveManager::Serialize(SaveSamples::Full());
    std::string huge = good;
    // The length prefix of the first class name ("Korvella.Core.Save.PlayerSaveData"), made enormous.
    size_t at = huge.find("Korvella.Core.Save.PlayerSaveData") - 1;
    huge.replace(at, 1, "\xFF\xFF\xFF\xFF\x07");
    std::string random(600, '\0');
    // Unsigned arithmetic wraps, so this generator yields the same 600 bytes on each run and a
    // failure can be repeated. Bits 16 to 23 of the state become the byte.
    uint32_t x = 12345;
    for (auto& c : random) { x = x * 1103515245 + 12345; c = char(x >> 16); }
    // An empty file counts as damaged, not as missing. The last case drops a single byte, so a
    // file that is complete up to its end mark must still be refused.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"zero bytes", ""},
        {"random bytes", random},
        {"huge length field", huge},
        {"no end record", good.substr(0, good.size() - 1)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStatics();
        // Clears the copy from the round before, which could otherwise stand in for one that this
        // launch failed to make.
        std::filesystem::remove(SaveManager::UnreadableCopyPath());
        WriteFile(c.bytes);
        log.lines.clear();
        SaveSystem& s = Launch();

        EXPECT_TRUE(log.Contains("Failed To Load File"));
        EXPECT_TRUE(log.Contains("Save Doesn't exist"));
        EXPECT_EQ(s.saveData.coins, 0);
        EXPECT_EQ(s.saveData.daysPlayed, 1);
        EXPECT_EQ(FileBytes(SaveManager::UnreadableCopyPath()), c.bytes);
        EXPECT_EQ(FileContent().unlockedCars, std::vector<int>{1});   // the fresh save is readable
        // A live save system would make the next one destroy itself, so the round ends by removing
        // it.
        engine::GameObject::DestroyImmediate(&s.gameObject());
    }
}

// A readable save may still hold members the game can't use. Each case spoils one part of a valid
// base and states what start-up makes of it. The first case also shows the limit of a repair: the
// selected car 4410 is kept although the repaired list holds just car 1.
TEST_F(SaveSystemTest, LoadedSavesAreRepaired) {
    struct Case {
        const char* name;
        void (*change)(PlayerSaveData&);
        void (*check)(const PlayerSaveData&);
    } cases[] = {
        {"empty car list gets the first car", [](PlayerSaveData& d) { d.unlockedCars = std::vector<int>{}; d.selectedCar = 4410; },
         [](const PlayerSaveData& d) { EXPECT_EQ(d.unlockedCars, std::vector<int>{1}); EXPECT_EQ(d.selectedCar, 4410); }},
        {"absent car list", [](PlayerSaveData& d) { d.unlockedCars.reset(); },
         [](const PlayerSaveData& d) { EXPECT_EQ(d.unlockedCars, std::vector<int>{1}); }},
        {"no selected car takes the first owned", [](PlayerSaveData& d) { d.unlockedCars = std::vector<int>{4410, 1}; d.selectedCar = 0; },
         [](const PlayerSaveData& d) { EXPECT_EQ(d.selectedCar, 4410); }},
        {"unknown gift car is drawn again", [](PlayerSaveData& d) { d.progressCarID = 999; },
         [](const PlayerSaveData& d) { EXPECT_TRUE(d.progressCarID == 2104 || d.progressCarID == 3696 || d.progressCarID == 5120); }},
        {"absent level list", [](PlayerSaveData& d) { d.raceSaveData.reset(); },
         [](const PlayerSaveData& d) { EXPECT_EQ(d.raceSaveData, std::vector<int>{0}); }},
        {"empty level list", [](PlayerSaveData& d) { d.raceSaveData = std::vector<int>{}; },
         [](const PlayerSaveData& d) { EXPECT_EQ(d.raceSaveData, std::vector<int>{0}); }},
        {"absent new-car list", [](PlayerSaveData& d) { d.newUnlockedCars.reset(); },
         [](const PlayerSaveData& d) { EXPECT_EQ(d.newUnlockedCars, std::vector<int>{}); }},
        {"split group drawn once", [](PlayerSaveData& d) { d.splitGroup = -1; },
         [](const PlayerSaveData& d) { EXPECT_TRUE(d.splitGroup == 0 || d.splitGroup == 1); }},
        {"a drawn split group stays", [](PlayerSaveData& d) { d.splitGroup = 1; },
         [](const PlayerSaveData& d) { EXPECT_EQ(d.splitGroup, 1); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The base carries today's key and usable values, so what the check sees comes from the
        // case's own change.
        PlayerSaveData d;
        d.day = "5/JAN/25";
        d.unlockedCars = std::vector<int>{1};
        d.selectedCar = 1;
        d.raceSaveData = std::vector<int>{3, 0};
        d.progressCarID = 2104;
        d.splitGroup = 0;
        d.taskPageProgress = std::vector<int>{0, 0, 0};
        c.change(d);
        ResetStatics();
        WriteFile(SaveManager::Serialize(d));
        SaveSystem& s = Launch();
        // The same check runs on the memory and on the file, since a repair has to be written at
        // start-up and not just applied to the running game.
        c.check(s.saveData);
        c.check(FileContent());
        engine::GameObject::DestroyImmediate(&s.gameObject());
    }
}

// Copies shift by one age with each new damaged file. After file 1, age 0 holds "damaged file 1"
// and age 1 holds "damaged file 0". The loop writes one file more than is kept, so file 0 has to
// drop out at the end.
TEST_F(SaveSystemTest, DamagedFilesKeepNumberedCopiesOfTheLatestFew) {
    const int kept = SaveManager::kUnreadableCopiesKept;
    for (int k = 0; k <= kept; ++k) {
        std::string damaged = "damaged file " + std::to_string(k);
        WriteFile(damaged);
        // Start-up moves the damaged file aside and puts a fresh save in its place, which the next
        // round overwrites.
        Relaunch();
        // The latest damaged file has the plain name; the ones before it count up with age.
        for (int age = 0; age < kept; ++age) {
            // FileBytes gives an empty string for a file that can't be opened, so "" stands for an
            // age not reached yet.
            std::string expected = k - age >= 0 ? "damaged file " + std::to_string(k - age) : "";
            EXPECT_EQ(FileBytes(SaveManager::UnreadableCopyPath(age)), expected) << "after file " << k << ", age " << age;
        }
    }
    // Ages count from 0, so this is the first one past the limit.
    EXPECT_FALSE(std::filesystem::exists(SaveManager::UnreadableCopyPath(kept))) << "only the latest few are kept";
}

TEST_F(SaveSystemTest, ASaveNamingContentTheGameDoesNotHaveIsRepairedWithOneWarning) {
    // These saves parse well but point outside the game's content. With three slots, island 7 is
    // pulled back to 2 and -4 to 0. In the car case the owned car 9998 is unknown too, so the
    // choice falls to 4410, the first owned car that exists.
    struct Case {
        const char* name;
        void (*change)(PlayerSaveData&);
        void (*check)(const SaveSystem&);
    } cases[] = {
        {"an island past the last slot", [](PlayerSaveData& d) { d.selectedIsland = 7; },
         [](const SaveSystem& s) { EXPECT_EQ(s.saveData.selectedIsland, 2); EXPECT_EQ(s.saveData.selectedLevel, 1); }},
        {"an island before the first", [](PlayerSaveData& d) { d.selectedIsland = -4; },
         [](const SaveSystem& s) { EXPECT_EQ(s.saveData.selectedIsland, 0); }},
        {"a level past the island's boss", [](PlayerSaveData& d) { d.selectedLevel = 40; },
         [](const SaveSystem& s) {
             // The boss is the last location, so a level too high lands on it.
             EXPECT_EQ(s.saveData.selectedLevel, int(s.GetSelectedIsland().locations.size()) - 1);
         }},
        {"a car the game does not have", [](PlayerSaveData& d) { d.selectedCar = 9999; d.unlockedCars = std::vector<int>{9998, 4410, 1}; },
         [](const SaveSystem& s) { EXPECT_EQ(s.saveData.selectedCar, 4410); }},
        {"an island variant the game does not have", [](PlayerSaveData& d) { (*d.activeIslands)[1] = 99; },
         [](const SaveSystem& s) { EXPECT_LT(s.saveData.activeIslands->at(1), int(s.gameData->islands.size())); }},
        {"a level list of another length", [](PlayerSaveData& d) { d.islandSaveData->at(0).levels.pop_back(); },
         [](const SaveSystem& s) {
             // The content decides the length, not the save: the list written one level short
             // comes back with one entry for each location of slot 0.
             EXPECT_EQ(s.saveData.islandSaveData->at(0).levels.size(), s.GetIsland(0).locations.size());
         }},
    };
    // Today's islands, as this content builds them, with a selection on the second island.
    PlayerSaveData today = [this] {
        SaveSystem& s = Launch();
        s.saveData.selectedIsland = 1;
        s.saveData.selectedLevel = 1;
        return s.saveData;
    }();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerSaveData d = today;
        c.change(d);
        WriteFile(SaveManager::Serialize(d));
        log.lines.clear();
        SaveSystem& s = Relaunch();
        // Guards the test itself: on a new day the islands would be rebuilt and the selection
        // reset, which would hide the defect without a repair.
        EXPECT_TRUE(log.Contains("newDay:False"));
        c.check(s);
        size_t warnings = 0;
        // Each comparison adds 0 or 1. A launch gives one warning in total, also where a case
        // spoils two members, as the car case does.
        for (auto& line : log.lines) warnings += line.text.find("repaired: ") != std::string::npos;
        EXPECT_EQ(warnings, 1u);
        EXPECT_EQ(FileContent().selectedIsland, s.saveData.selectedIsland) << "the repair is saved";
        // The repaired selection plays: its event builds a track.
        CurveTrackCreator creator;
        // ASSERT ends the test if the event can't be chosen, because DoBoth builds from that
        // event.
        ASSERT_NO_THROW(creator.ChooseEvent(ActiveDailyEvent(s.GetSelectedIslandLevel())));
        ASSERT_NO_THROW(creator.DoBoth());
        EXPECT_FALSE(creator.roadPoints.empty());
    }
    // A save that fits the content is left as it is, without a word.
    WriteFile(SaveManager::Serialize(today));
    // Drops the warnings of the rounds above, which would fail the next check.
    log.lines.clear();
    SaveSystem& s = Relaunch();
    EXPECT_FALSE(log.Contains("repaired: "));
    EXPECT_EQ(s.saveData.activeIslands, today.activeIslands);
    EXPECT_EQ(s.saveData.selectedLevel, 1);
}

// Entry 0 of raceSaveData is the tutorial, and its 2 stars mark it as done, so the launch goes to
// the menu with the demo scene behind it.
TEST_F(SaveSystemTest, AStarredTutorialIsNotArmedAgain) {
    PlayerSaveData d;
    d.raceSaveData = std::vector<int>{2};
    WriteFile(SaveManager::Serialize(d));
    Launch();
    EXPECT_EQ(GameVars::tutorialLevel, -1);
    EXPECT_TRUE(GameVars::inMenu);
    EXPECT_TRUE(GameVars::isDemoScene);
}

// The 50 coins exist in memory only, so finding them after the scene load proves that the first
// object lived on and was not rebuilt from the file. The copy is given no firstCar or eventsList,
// unlike the one Launch makes.
TEST_F(SaveSystemTest, ASecondSaveSystemInALaterSceneDestroysItself) {
    SaveSystem& s = Launch();
    s.saveData.coins = 50;
    engine::Scenes::Register("SaveSystemCopy", [] {
        engine::GameObject::Instantiate([](engine::GameObject& go) { go.AddComponent<SaveSystem>(); }, nullptr, "Copy");
    });
    world.LoadScene("SaveSystemCopy");
    // The count comes after two frames, by which time the copy has to be gone.
    world.Frames(2);
    EXPECT_EQ(world.runtime().FindObjectsOfType<SaveSystem>().size(), 1u);
    EXPECT_EQ(SaveSystem::instance.get(), &s);   // survived the load, and its progress with it
    EXPECT_EQ(SaveSystem::instance->saveData.coins, 50);
}

TEST_F(SaveSystemTest, CoinsStarsCarsAndTheirNotifications) {
    SaveSystem& s = Launch();
    // One shared list records the notifications, so a single comparison checks their order, their
    // values and that no extra one was raised.
    std::vector<std::string> seen;
    auto a = s.OnCoinAmountUpdated.Add([&](int c) { seen.push_back("coins " + std::to_string(c)); });
    auto b = s.OnStarsAmountUpdated.Add([&](int c) { seen.push_back("stars " + std::to_string(c)); });
    auto c = s.OnNewCarUnlocked.Add([&] { seen.push_back("new car"); });
    auto d = s.OnSeenCar.Add([&] { seen.push_back("seen"); });

    // The notification carries the new total, not the change: 0 + 120 = 120, then 120 - 200 = -80.
    s.IncrementCoins(120, "End Screen", "Race", false);
    s.IncrementCoins(-200, "Garage", "Car", false);   // no bound
    s.IncrementStars(3);
    s.UnlockCar(1);        // owned: nothing
    s.SeenCar(1);          // empty list: nothing
    s.UnlockCar(2104);
    s.UnlockCar(5120);
    s.SeenCar(42);         // not in the list: still raised
    s.SeenCar(2104);

    EXPECT_EQ(seen, (std::vector<std::string>{"coins 120", "coins -80", "stars 3", "new car", "new car", "seen", "seen"}));
    EXPECT_EQ(s.Coins(), -80);
    EXPECT_EQ(s.saveData.unlockedCars, (std::vector<int>{1, 2104, 5120}));
    EXPECT_EQ(s.saveData.newUnlockedCars, std::vector<int>{5120});
    EXPECT_TRUE(s.CarUnlocked(5120));
    EXPECT_FALSE(s.CarUnlocked(7777));
    // The changes stay in memory until something saves; the file still has the 0 from start-up.
    EXPECT_EQ(FileContent().coins, 0);   // none of these is a save point
}

// An upgrade writes the whole save, not just its level. The coin change before it is in memory
// alone, and the first IncrementLevel takes it to the file, so payment and upgrade can't be parted
// by a quit. Levels start at 1, so two steps of acceleration give 3.
TEST_F(SaveSystemTest, EveryUpgradeReachesTheFileAtOnceWithItsTask) {
    SaveSystem& s = Launch();
    int changed = 0;
    auto token = s.OnLevelsChanged.Add([&] { ++changed; });
    s.IncrementCoins(-200, "Home Screen", "Upgrade Speed", false);
    s.IncrementLevel(Upgrade::Speed);
    s.IncrementLevel(Upgrade::Nitro);
    s.IncrementLevel(Upgrade::Acceleration);
    s.IncrementLevel(Upgrade::Acceleration);
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(s.GetLevel(Upgrade::Speed), 2);
    EXPECT_EQ(s.GetLevel(Upgrade::Nitro), 2);
    EXPECT_EQ(s.GetLevel(Upgrade::Acceleration), 3);
    PlayerSaveData f = FileContent();
    EXPECT_EQ(f.speedLevel, 2);   // with the coins paid for it
    EXPECT_EQ(f.coins, -200);
    EXPECT_EQ(f.nitroLevel, 2);
    EXPECT_EQ(f.accelerationLevel, 3);
    // A value outside the known upgrades throws, both when read and when raised, instead of
    // falling back to some level.
    EXPECT_THROW(s.GetLevel(Upgrade(7)), ArgumentOutOfRangeError);
    EXPECT_THROW(s.IncrementLevel(Upgrade(7)), ArgumentOutOfRangeError);
    EXPECT_EQ(s.GetBoosterCount(Booster::Nitro), 3);
    s.IncrementBooster(Booster::Nitro, 2);
    EXPECT_EQ(s.GetBoosterCount(Booster::Nitro), 5);
    EXPECT_THROW(s.GetBoosterCount(Booster(1)), ArgumentOutOfRangeError);
}

// A new save has the single entry 0, so the next number is 1. Asking for 5 would leave a gap and
// is ignored; 1 and 2 in turn extend the list to three entries, which makes 3 the next number.
TEST_F(SaveSystemTest, LinearLevelStarsKeepTheBestResult) {
    SaveSystem& s = Launch();
    s.UnlockLevel(5);   // not the next number: nothing
    s.UnlockLevel(1);
    s.UnlockLevel(2);
    EXPECT_EQ(s.GetNextLevelNum(), 3);
    EXPECT_TRUE(s.NextLevelUnlocked(2));
    EXPECT_FALSE(s.NextLevelUnlocked(3));

    // Beating the stored result also leaves a note in GameVars with the level and its old and new
    // stars.
    s.SetLevelStars(1, 2);
    ASSERT_TRUE(GameVars::newLevelScore->hasNewLevelScore);
    EXPECT_EQ(GameVars::newLevelScore->levelNum, 1);
    EXPECT_EQ(GameVars::newLevelScore->oldStars, 0);
    EXPECT_EQ(GameVars::newLevelScore->newStars, 2);

    s.SetLevelStars(1, 1);   // fewer: the better result stays, the note is untouched
    EXPECT_EQ(s.GetLevelStars(1), 2);
    EXPECT_EQ(GameVars::newLevelScore->newStars, 2);

    s.SetLevelStars(0, 3);
    s.SetLevelStars(0, 0);   // a 0-star race on the tutorial entry does not re-arm the tutorial
    EXPECT_EQ(s.GetLevelStars(0), 3);
    s.SetLevelStars(9, 3);   // out of range: ignored
    // Reading a level outside the list gives 0 here, where the island calls throw.
    EXPECT_EQ(s.GetLevelStars(9), 0);
    EXPECT_EQ(s.GetLevelStars(-1), 0);
}

// Attempts are counted in memory and reach the file along with a better score. The first result,
// 2, beats the initial -1 and is written with attempt 1. The second, 1, does not beat 2, so memory
// has 2 attempts while the file stays at 1.
TEST_F(SaveSystemTest, IslandLevelScoresSaveOnlyWhenRaised) {
    SaveSystem& s = Launch();
    s.saveData.selectedIsland = 1;
    s.saveData.selectedLevel = 2;
    EXPECT_EQ(s.IncrementSelectIslandAttempts(), 1);
    s.SetIslandLevelStars(2);
    EXPECT_EQ(FileContent().islandSaveData->at(1).levels.at(2), (IslandLevelData{2, 1, false, false}));

    s.IncrementSelectIslandAttempts();
    s.SetIslandLevelStars(1);   // not above: nothing changes, nothing is written
    EXPECT_EQ(s.GetIslandLevelStars(1, 2), 2);
    EXPECT_EQ(FileContent().islandSaveData->at(1).levels.at(2).attempts, 1);

    // The arguments are island, level and stars; this form lowers a score, which the one for the
    // selected level refuses to do.
    s.SetIslandLevelStars(1, 2, 0);   // the developer form stores as given
    EXPECT_EQ(s.GetIslandLevelStars(1, 2), 0);
    EXPECT_THROW(s.GetIslandLevelSaveData(3, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(s.GetIslandLevelSaveData(0, 99), ArgumentOutOfRangeError);

    const Island& island = s.GetSelectedIsland();
    // Comparing addresses shows that the call hands out the content's own event, not a copy.
    EXPECT_EQ(&s.GetSelectedIslandLevel(), &island.locations[2].eventData);
}

TEST_F(SaveSystemTest, UnlockingAnIslandRaisesItsNotificationsInOrderAndSaves) {
    SaveSystem& s = Launch();
    std::vector<std::string> seen;
    auto a = s.OnIslandUnlocked.Add([&](int i) { seen.push_back("island " + std::to_string(i)); });
    auto b = s.OnIslandLevelUnlocked.Add([&](int i, int l) { seen.push_back("unlock " + std::to_string(i) + "." + std::to_string(l)); });
    auto c = s.OnIslandLevelRevealed.Add([&](int i, int l) { seen.push_back("reveal " + std::to_string(i) + "." + std::to_string(l)); });

    s.UnlockIsland(0);
    int n = s.saveData.islandSaveData->at(0).Count();
    // For a slot of 4 levels the list would be island 0, unlock 0.0, 0.1 and 0.2, then reveal 0.0
    // and 0.1. Listeners can rely on the island coming first and on the unlocks coming before the
    // reveals.
    std::vector<std::string> expected = {"island 0"};
    for (int j = 0; j < n - 1; ++j) expected.push_back("unlock 0." + std::to_string(j));
    expected.push_back("reveal 0.0");
    expected.push_back("reveal 0.1");
    EXPECT_EQ(seen, expected);

    EXPECT_TRUE(s.IslandUnlocked(0));
    EXPECT_FALSE(s.IslandUnlocked(1));
    EXPECT_TRUE(s.IsIslandLocationRevealed(0, 1));
    EXPECT_FALSE(s.IsIslandLocationRevealed(0, 2));
    EXPECT_FALSE(s.GetIslandLevelSaveData(0, n - 1).unlocked);   // the boss waits
    EXPECT_FALSE(s.CacheNeedsUpdating());                         // the snapshot was retaken
    PlayerSaveData f = FileContent();
    EXPECT_EQ(f.islandsUnlocked, 0);
    EXPECT_TRUE(f.islandSaveData->at(0).levels.at(1).revealed);

    seen.clear();
    s.UnlockIsland(0);   // already unlocked: nothing
    EXPECT_TRUE(seen.empty());

    // Past the day's last slot: refused before anything changes or is announced.
    int slots = int(s.saveData.islandSaveData->size());
    // Comparing raw bytes covers the whole save, including members this test does not name. Slots
    // count from 0, so their number is the first invalid index.
    std::string before = FileBytes(SaveManager::SaveFilePath());
    EXPECT_THROW(s.UnlockIsland(slots), ArgumentOutOfRangeError);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(s.saveData.islandsUnlocked, 0);
    EXPECT_EQ(FileBytes(SaveManager::SaveFilePath()), before);
}

// The boss opens when the other levels have a star in the live save while the snapshot still lacks
// 3 stars somewhere. The snapshot changes just when SetLevelDataCache runs, so the order of edits
// and retakes below matters.
TEST_F(SaveSystemTest, BossRuleComparesTheSaveWithTheSnapshot) {
    SaveSystem& s = Launch();
    // A reference into the live save: edits through it take effect at once and raise no
    // notification. It would dangle if a call replaced islandSaveData.
    auto& levels = s.saveData.islandSaveData->at(0).levels;
    int n = int(levels.size());
    // Stops before the boss at n - 1, whose own stars do not count towards the rule.
    auto setAll = [&](int stars) { for (int j = 0; j < n - 1; ++j) levels[size_t(j)].stars = stars; };

    EXPECT_FALSE(s.BossUnlocked(0));
    setAll(1);
    EXPECT_TRUE(s.CacheNeedsUpdating());
    EXPECT_TRUE(s.DoBossUnlock(0));   // every other level has a star, the snapshot is short of 3 stars
    s.SetLevelDataCache();
    EXPECT_FALSE(s.CacheNeedsUpdating());
    EXPECT_EQ(s.GetIslandLevelStarsFromCache(0, 0), 1);
    EXPECT_TRUE(s.DoBossUnlock(0));   // still short of 3 stars in the snapshot
    setAll(3);
    // A single level with 2 stars is enough to keep the snapshot short of the full score.
    levels[0].stars = 2;
    s.SetLevelDataCache();
    EXPECT_TRUE(s.DoBossUnlock(0));
    setAll(3);
    s.SetLevelDataCache();
    EXPECT_TRUE(s.BossUnlockedCache(0));
    EXPECT_FALSE(s.DoBossUnlock(0));

    levels[0].unlocked = true;   // an unlock is a change too; attempts are not
    EXPECT_TRUE(s.CacheNeedsUpdating());
    s.SetLevelDataCache();
    levels[0].attempts = 9;
    EXPECT_FALSE(s.CacheNeedsUpdating());
    EXPECT_EQ(s.GetIslandLevelSaveDataFromCache(0, 0).attempts, 0);
}

// GetNewSaveFile resets the memory alone, and the file keeps its 500 coins until something saves.
// ClearData resets and writes. Coins are set to another value before each call, so that the reset
// shows.
TEST_F(SaveSystemTest, NewClearAndPopulate) {
    SaveSystem& s = Launch();
    s.saveData.coins = 500;
    s.Save();
    s.GetNewSaveFile();
    EXPECT_EQ(s.saveData.coins, 0);
    EXPECT_EQ(s.saveData.speedLevel, 1);
    EXPECT_EQ(FileContent().coins, 500);   // not written
    s.saveData.coins = 7;
    s.ClearData();
    EXPECT_EQ(s.saveData.coins, 0);
    EXPECT_EQ(FileContent().coins, 0);
    s.saveData.coins = 9;
    s.PopulateNewSave();
    EXPECT_EQ(FileContent().coins, 0);
}

TEST_F(SaveSystemTest, TheDayKeyUsesTheLocalDate) {
    // The offset is in minutes: 23:30 plus 120 is 01:30 on the 6th. A key taken from the unshifted
    // time would still say the 5th.
    engine::Clock::Set(engine::DateTime{2025, 1, 5, 23, 30, 0}, 120);   // already the 6th where the device is
    Launch();
    EXPECT_EQ(FileContent().day, "6/JAN/25");
}
