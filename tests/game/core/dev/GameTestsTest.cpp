// The developer switch board: the switches read at launch and the keyboard hotkeys.
#include "game/core/save/SaveSystemFixture.h"

#include "game/core/dev/GameTests.h"
#include "game/core/audio/MusicManager.h"
#include "engine/audio/AudioSource.h"

#include "engine/core/Input.h"
#include "engine/ui/UISystem.h"

#include <functional>
#include <map>

using namespace Korvella::Core;
using namespace Korvella::Core::Save;

namespace {

// The fixture joins the save system's helpers with a switch board and fed keys. Tests of launch
// switches make the board first and then call Launch or Relaunch, which read it; hotkey tests turn
// on developer mode, tap keys and look at the live state. FileContent shows what has reached the
// save file, so many tests check a value both in memory and there.
class GameTestsTest : public SaveSystemTest {
protected:
    void SetUp() override {
        SaveSystemTest::SetUp();
        world.runtime().AddSystem(std::make_unique<engine::UISystem>());   // reads the fed keys each frame
    }
    void TearDown() override {
        // Static, so it would otherwise stay on for the next test and make its hotkeys live.
        GameTests::developerMode = false;
        // Some tests make no board or have already destroyed it, so the reference is checked
        // first.
        if (board_) engine::GameObject::DestroyImmediate(board_.get());
        SaveSystemTest::TearDown();
    }

    // A scene's switch board with its switches set before it wakes.
    GameTests& Board(const std::function<void(GameTests&)>& set = {}) {
        auto& root = engine::GameObject::Instantiate([&](engine::GameObject& go) {
            auto& b = go.AddComponent<GameTests>();
            if (set) set(b);
        }, nullptr, "GameTests");
        board_ = &root;
        return *root.GetComponent<GameTests>();
    }

    // One frame with the keys going down, then one with them going up.
    void Tap(std::initializer_list<const char*> keys) {
        // All the keys of one tap go down in the same frame.
        for (auto* k : keys) engine::Input::FeedKeyDown(k);
        world.Frame();
        for (auto* k : keys) engine::Input::FeedKeyUp(k);
        world.Frame();
    }
    // A modifier held around a tap.
    void TapWith(const char* modifier, const char* key) {
        // The modifier goes down one frame before the key and comes up one frame after the key's
        // release, so it is held for the whole tap.
        engine::Input::FeedKeyDown(modifier);
        world.Frame();
        Tap({key});
        engine::Input::FeedKeyUp(modifier);
        world.Frame();
    }

    engine::Ref<engine::GameObject> board_;
};

// ---- switches read at launch ----

TEST_F(GameTestsTest, SaveSwitchesAtLaunch) {
    {   // a fresh save instead of the stored one
        SaveSystem& s = Launch();
        s.saveData.coins = 700;
        s.Save();
        Board([](GameTests& b) { b.clearDataOnLaunch = true; });
        // The first launch may have logged the same message; clearing the log ties the one checked
        // below to the relaunch.
        log.lines.clear();
        SaveSystem& again = Relaunch();
        EXPECT_EQ(again.Coins(), 0);
        EXPECT_EQ(FileContent().coins, 0);
        EXPECT_TRUE(log.Contains("Save Doesn't exist"));
    }
    {   // the stored save without the switch
        // With the board gone its clear switch is gone too, so the relaunch must read the stored
        // file.
        engine::GameObject::DestroyImmediate(board_.get());
        SaveSystem& s = Relaunch();
        s.saveData.coins = 40;
        s.Save();
        EXPECT_EQ(Relaunch().Coins(), 40);
    }
}

TEST_F(GameTestsTest, UpgradeLevelsTakeTheBoardsValues) {
    // The board has to exist before Launch, which takes the levels from it and writes them to the
    // file.
    Board([](GameTests& b) {
        b.setUpgradeLevels = true;
        b.speedLevel = 4;
        b.accelerationLevel = 5;
        b.nitroLevel = 6;
    });
    Launch();
    PlayerSaveData f = FileContent();
    EXPECT_EQ(f.speedLevel, 4);
    EXPECT_EQ(f.accelerationLevel, 5);
    EXPECT_EQ(f.nitroLevel, 6);
}

TEST_F(GameTestsTest, SkipTutorialStartsAtTheSecondEvent) {
    Board([](GameTests& b) { b.skipTutorial = true; });
    Launch();
    EXPECT_EQ(GameVars::selectedEvent, 2);
    EXPECT_EQ(GameVars::tutorialLevel, -1);   // not armed
    EXPECT_TRUE(GameVars::inMenu);
    // The skip is also written to the save, as entries for two events with no stars.
    EXPECT_EQ(FileContent().raceSaveData, (std::vector<int>{0, 0}));
}

TEST_F(GameTestsTest, EverythingUnlockedSwitches) {
    SaveSystem& s = Launch();
    EXPECT_FALSE(s.CarUnlocked(2104));
    EXPECT_FALSE(s.NextLevelUnlocked(30));

    auto& b = Board([](GameTests& b) {
        b.allCarsUnlocked = true;
        b.allLevelsUnlocked = true;
    });
    // The save system is not launched again: the switches are looked up at each question, which is
    // also why turning one off below takes effect at once.
    EXPECT_TRUE(s.CarUnlocked(2104));
    EXPECT_TRUE(s.NextLevelUnlocked(30));
    EXPECT_EQ(s.GetLevelStars(30), 0);   // counted as unlocked, but beyond the list
    EXPECT_EQ(s.GetLevelStars(-1), 0);
    b.allCarsUnlocked = false;
    EXPECT_FALSE(s.CarUnlocked(2104));
}

TEST_F(GameTestsTest, GeneratedEventsAtLaunch) {
    Board([](GameTests& b) { b.useGeneratedEvents = true; });
    SaveSystem& s = Launch();
    auto& events = s.eventsList->events;
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].path(), "Events List/000 - Starting Rally");
    // rfind from position 0 can match only at the start, so a result of 0 means the path begins
    // with that folder. The first event keeps its place in the ordinary list.
    EXPECT_EQ(events[1].path().rfind("GeneratedEvents/", 0), 0u) << events[1].path();
}

TEST_F(GameTestsTest, BoardCreationEffects) {
    SaveSystem& s = Launch();
    s.saveData.raceSaveData = std::vector<int>{3};   // the tutorial is done
    // Undoes what Launch set, so that the values checked after the board is made are the board's
    // own work.
    GameVars::Init();
    Board([](GameTests& b) {
        b.skipMenu = true;
        b.testUnlockedCars = {engine::AssetRef<CarBodyData>("Cars/Hornet")};
    });
    EXPECT_FALSE(GameVars::isDemoScene);
    EXPECT_FALSE(GameVars::inMenu);
    EXPECT_EQ(GameVars::activeEvent, 0);

    int hornet = engine::AssetRef<CarBodyData>("Cars/Hornet")->carID;
    world.Frames(5, 0.01f);   // 0.05 s of game time
    EXPECT_FALSE(s.CarUnlocked(hornet));
    // The test cars are unlocked after a delay: not yet after 5 frames, 0.05 s, but done after 11
    // frames, 0.11 s.
    world.Frames(6, 0.01f);
    EXPECT_TRUE(s.CarUnlocked(hornet));
}

TEST_F(GameTestsTest, DynamicAttemptsFollowTheTestSwitch) {
    GameVars::raceAttempts = 2;
    EXPECT_EQ(GameTests::DynamicAttempts(), 2);   // no board: the race's count
    auto& b = Board([](GameTests& b) { b.testDynamicAttempts = 7; });
    // The number alone changes nothing; the count of 7 is used only once the switch beside it is
    // on.
    EXPECT_EQ(GameTests::DynamicAttempts(), 2);
    b.doTestDynamicAttempts = true;
    EXPECT_EQ(GameTests::DynamicAttempts(), 7);
}

// ---- hotkeys ----

TEST_F(GameTestsTest, HotkeysNeedDeveloperMode) {
    SaveSystem& s = Launch();
    s.saveData.coins = 500;
    s.Save();
    auto& b = Board();

    Tap({"s"});
    Tap({"z"});
    Tap({"p"});
    Tap({"c"});
    TapWith("left ctrl", "c");
    // Held down and not tapped, because the boost follows the key: after a release it would be off
    // in any case and the check would prove nothing.
    engine::Input::FeedKeyDown("space");
    world.Frame();
    EXPECT_EQ(GameVars::gameSpeed, 1);
    EXPECT_FALSE(b.cameraZoom);
    EXPECT_FALSE(b.playerAIDrive);
    EXPECT_FALSE(GameVars::playerBoostOn);
    EXPECT_FALSE(b.controlPressed);
    EXPECT_EQ(s.Coins(), 500);
    EXPECT_EQ(FileContent().coins, 500);
    EXPECT_FALSE(engine::Input::quitRequested());
}

TEST_F(GameTestsTest, TogglesAndHeldKeys) {
    GameTests::developerMode = true;
    auto& b = Board();

    Tap({"s"});
    EXPECT_FLOAT_EQ(GameVars::gameSpeed, 0.1f);
    Tap({"s"});
    EXPECT_EQ(GameVars::gameSpeed, 1);
    // Shows that the toggle compares with 1 instead of remembering a state: 1 goes to 0.1, 0.1
    // goes to 1, and 1.5 goes to 0.1.
    GameVars::gameSpeed = 1.5f;   // anything from 1 up slows down
    Tap({"s"});
    EXPECT_FLOAT_EQ(GameVars::gameSpeed, 0.1f);

    Tap({"z"});
    Tap({"p"});
    EXPECT_TRUE(b.cameraZoom);
    EXPECT_TRUE(b.playerAIDrive);
    Tap({"z"});
    EXPECT_FALSE(b.cameraZoom);

    engine::Input::FeedKeyDown("space");
    // The right-hand modifiers must set the same flags as the left-hand ones that the other tests
    // use.
    engine::Input::FeedKeyDown("right shift");
    engine::Input::FeedKeyDown("right ctrl");
    world.Frame();
    EXPECT_TRUE(GameVars::playerBoostOn);
    EXPECT_TRUE(GameVars::playerSlowOn);
    EXPECT_TRUE(b.shiftPressed);
    EXPECT_TRUE(b.controlPressed);
    engine::Input::FeedKeyUp("space");
    engine::Input::FeedKeyUp("right shift");
    engine::Input::FeedKeyUp("right ctrl");
    world.Frame();
    EXPECT_FALSE(GameVars::playerBoostOn);
    EXPECT_FALSE(GameVars::playerSlowOn);
    EXPECT_FALSE(b.shiftPressed);
    EXPECT_FALSE(b.controlPressed);
}

TEST_F(GameTestsTest, MTogglesTheMusicSources) {
    GameTests::developerMode = true;
    Board();
    auto& object = engine::GameObject::Instantiate([](engine::GameObject& o) {
        auto& intro = o.AddComponent<engine::AudioSource>();
        auto& song = o.AddComponent<engine::AudioSource>();
        auto& music = o.AddComponent<MusicManager>();
        music.introSource = &intro;
        music.source = &song;
    });
    auto* music = object.GetComponent<MusicManager>();
    Tap({"m"});
    EXPECT_FALSE(music->source->enabled());
    EXPECT_FALSE(music->introSource->enabled());
    Tap({"m"});
    EXPECT_TRUE(music->source->enabled());
    // TearDown destroys only the board, so this object is removed here.
    engine::GameObject::DestroyImmediate(&object);
}

TEST_F(GameTestsTest, CoinsAndClearingTheSave) {
    GameTests::developerMode = true;
    SaveSystem& s = Launch();
    Board();

    Tap({"c"});
    EXPECT_EQ(s.Coins(), 1000);
    EXPECT_FALSE(engine::Input::quitRequested());
    // Puts the 1000 coins into the file, so that the zero read from it below can only come from
    // the clearing.
    s.Save();

    // With Control held the same key clears the save, in memory and on disk, and asks the game to
    // quit.
    TapWith("left ctrl", "c");
    EXPECT_EQ(s.Coins(), 0);
    EXPECT_EQ(FileContent().coins, 0);
    EXPECT_TRUE(engine::Input::quitRequested());
}

TEST_F(GameTestsTest, TaskHotkeys) {
    GameTests::developerMode = true;
    Launch();
    Board();
    ASSERT_TRUE(EventsTaskList::activeList);
    // A copy of the task list, taken before any key is pressed, gives the targets to compare with.
    const auto tasks = EventsTaskList::activeList->tasks;
    ASSERT_GE(tasks.size(), 2u);

    std::map<int, int> registered;   // task index -> counts added
    auto token = EventsTaskList::OnTaskComplete.Add([&](int i, int, int) { ++registered[i]; });

    // Shift + N: one count for the first task below its target, saved at once.
    TapWith("left shift", "n");
    EXPECT_EQ(registered[0], 1);
    EXPECT_EQ(EventsTaskList::listProgress[0].count, 1);
    EXPECT_EQ((*FileContent().taskPageProgress)[0], 1);

    // Control + G: every task up to its target, each exactly to it.
    registered.clear();
    TapWith("left ctrl", "g");
    for (size_t i = 0; i < tasks.size(); ++i) {
        EXPECT_EQ(EventsTaskList::listProgress[i].count, tasks[i].count) << i;
        // The event fires once per count added. Task 0 already has one from Shift + N, so with a
        // target of 5 it would fire 4 more times, while the other tasks fire their full target.
        EXPECT_EQ(registered[int(i)], tasks[i].count - (i == 0 ? 1 : 0)) << i;
        EXPECT_EQ((*FileContent().taskPageProgress)[i], tasks[i].count) << i;
    }

    // Shift + N with the page complete registers nothing; G and N alone touch no task.
    registered.clear();
    TapWith("left shift", "n");
    Tap({"g"});
    Tap({"n"});
    EXPECT_TRUE(registered.empty());
}

TEST_F(GameTestsTest, ControlUUnlocksTheSelectedIslandStepByStep) {
    GameTests::developerMode = true;
    SaveSystem& s = Launch();
    Board();
    // A reference into the live save: the edits below set the state the hotkey works on, and its
    // results are read back through it.
    auto& levels = (*s.saveData.islandSaveData)[0].levels;
    ASSERT_GE(levels.size(), 4u);
    const size_t n = levels.size();
    for (auto& l : levels) l = IslandLevelData{};
    // All but the last two levels are opened: with 10 levels, 0 to 7 are open and 8 and 9 stay
    // hidden. Adding 2 to j avoids subtracting from an unsigned size.
    for (size_t j = 0; j + 2 < n; ++j) levels[j].revealed = levels[j].unlocked = true;
    levels[0].stars = 3;
    int stars = s.Stars();

    // Two hidden levels: both revealed by one press.
    TapWith("left ctrl", "u");
    EXPECT_TRUE(levels[n - 2].revealed);
    EXPECT_TRUE(levels[n - 1].revealed);
    EXPECT_TRUE((*FileContent().islandSaveData)[0].levels[n - 1].revealed);

    // Then the last level unlocks...
    levels[n - 2].unlocked = true;
    TapWith("left ctrl", "u");
    EXPECT_TRUE(levels[n - 1].unlocked);
    EXPECT_EQ(s.Stars(), stars);

    // ...then every level without three stars gets them, and the stars count.
    TapWith("left ctrl", "u");
    for (auto& l : levels) EXPECT_EQ(l.stars, 3);
    // Level 0 had its three stars before the press and must not be counted again: with 4 levels
    // the total grows by 9, not 12.
    EXPECT_EQ(s.Stars(), stars + 3 * int(n - 1));
    EXPECT_EQ((*FileContent().islandSaveData)[0].levels[n - 1].stars, 3);
    // The progress cache holds the stars separately from the save, so it has to be brought up to
    // date with it.
    EXPECT_EQ((*GameVars::islandSaveDataProgressCache)[0][n - 1].stars, 3);

    // U without Control leaves the island alone.
    levels[1].stars = 1;
    Tap({"u"});
    EXPECT_EQ(levels[1].stars, 1);
}

} // namespace
