// Start-up and scene changes: the splash, the fades of the scene-change overlay with their
// mixer ramps, and the persistent managers.
#include "SceneFlowFixture.h"

#include "engine/core/Time.h"

#include <algorithm>
#include "game/core/ads/AdManager.h"
#include "game/core/ads/Analytics.h"
#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/SceneOpen.h"
#include "game/core/SceneTransition.h"
#include "game/core/dev/GameTests.h"
#include "game/menus/MenuUI.h"

namespace Korvella::Core::testing {
namespace {

// Reads the overlay through the persistent instance, so a scene that holds the manager has to be
// loaded first. In these tests 0 is a clear screen and 1 a black one.
float Alpha() { return SceneTransition::instance->image->color.a; }

TEST_F(SceneFlowTest, SplashGoesToTheTutorialRaceAfterFourSecondsOfGameTime) {
    world.LoadScene("Splash");
    EXPECT_TRUE(log.Contains("Save Doesn't exist"));
    // The two runs bracket the four seconds: 3.95 s is still the splash, 4.05 s is past it.
    world.RunFor(3.95);
    EXPECT_EQ(world.ActiveScene(), "Splash");
    world.RunFor(0.1);
    EXPECT_EQ(world.ActiveScene(), "Gameplay");
    EXPECT_EQ(GameVars::tutorialLevel, 0);
    EXPECT_FALSE(GameVars::inMenu);
}

// --switch NAME: every scene's board comes with the switch on, by its field name.
TEST_F(SceneFlowTest, LaunchSwitchesAreOnInTheBoardOfEveryScene) {
    const auto& names = GameTests::SwitchNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "playerAIDrive"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "controlPressed"), names.end());   // follows the key
    // Set before the load because a scene's board takes the launch switches as it comes up. The
    // second scene is reached without setting them again, which shows that they are applied for
    // each scene.
    GameTests::launchSwitches = {"playerAIDrive", "infiniteNitro"};
    world.LoadScene("Splash");
    EXPECT_TRUE(GameTests::Switches().playerAIDrive);
    EXPECT_TRUE(GameTests::Switches().infiniteNitro);
    EXPECT_FALSE(GameTests::Switches().onlyPlayer);
    world.RunFor(4.05);
    ASSERT_EQ(world.ActiveScene(), "Gameplay");
    EXPECT_TRUE(GameTests::Switches().playerAIDrive);
    GameTests board;
    // One letter short of a real name: TurnOn wants the whole name and answers false for a near
    // miss.
    EXPECT_FALSE(board.TurnOn("playerAIDriv"));
}

TEST_F(SceneFlowTest, SplashGoesToTheMapOnceTheTutorialIsDone) {
    world.LoadScene("Splash");
    auto* save = Save::SaveSystem::instance.lock();
    // Changed after the splash has loaded, so the destination has to be decided from the save when
    // the wait ends, not when the scene starts.
    save->saveData.completedTutorial = true;
    world.RunFor(4.05);
    EXPECT_EQ(world.ActiveScene(), "MapScreen");
}

TEST_F(SceneFlowTest, SlowedGameTimeStretchesTheSplash) {
    world.LoadScene("Splash");
    // At half speed the four game seconds take eight real ones. RunFor counts real seconds, so 7.9
    // falls short and 8.1 is past the end.
    engine::Time::timeScale = 0.5f;
    world.RunFor(7.9);
    EXPECT_EQ(world.ActiveScene(), "Splash");
    world.RunFor(0.2);
    EXPECT_EQ(world.ActiveScene(), "Gameplay");
}

TEST_F(SceneFlowTest, PersistentManagersSurviveAndCopiesInALaterSceneDestroyThemselves) {
    world.LoadScene("Splash");
    auto* transition = SceneTransition::instance.lock();
    auto* manager = GameManager::instance.lock();
    auto* save = Save::SaveSystem::instance.lock();
    auto* director = MenuUI::instance.lock();
    ASSERT_TRUE(transition && manager && save && director);
    world.RunFor(4.1);   // into "Gameplay"
    world.LoadScene("Splash");   // its managers are copies now
    // The copies remove themselves during this frame. Counting the roots before it could still
    // find them.
    world.Frame();
    EXPECT_EQ(SceneTransition::instance.lock(), transition);
    EXPECT_EQ(GameManager::instance.lock(), manager);
    EXPECT_EQ(Save::SaveSystem::instance.lock(), save);
    EXPECT_EQ(MenuUI::instance.lock(), director);
    int transitions = 0;
    // The comparison adds 1 for each matching root and 0 for the others.
    for (auto* root : world.runtime().roots()) transitions += root->name == "SceneTransition";
    EXPECT_EQ(transitions, 1);
}

TEST_F(SceneFlowTest, StartUpFadeOpensTheScreenOverOneAndAHalfSecondsOfRealTime) {
    world.LoadScene("Splash");
    auto* open = SceneOpen::instance.lock();
    ASSERT_NE(open, nullptr);
    // At this scale the 1.7 s run below is less than 0.09 s of game time, so a fade that followed
    // game time would still be almost opaque at the end.
    engine::Time::timeScale = 0.05f;
    world.RunFor(0.2);
    // A straight fade over 1.5 s from the load would already be down to about 0.87 here, so the
    // screen must hold or ease at the beginning.
    EXPECT_GT(open->image->color.a, 0.9f);
    world.RunFor(1.5);
    // A finished fade switches its object off instead of leaving a transparent image over the
    // screen.
    EXPECT_FALSE(open->gameObject().activeSelf());
}

// One frame of the load sequence, as a test sees it.
struct Step {
    bool inTransition;
    float alpha;
    std::string scene;
    // A running total: 0 up to the announcement and 1 from that frame on, which is how the search
    // below finds it.
    int sceneLoaded;
    float carVolume;
};

// The parameter is the game's time scale. The same frame numbers are expected at every scale,
// since the sequence runs on real time.
class LoadSequenceTest : public SceneFlowTest, public ::testing::WithParamInterface<float> {};

TEST_P(LoadSequenceTest, FadesToBlackLoadsAnnouncesAndFadesBackOnRealTime) {
    world.LoadScene("Splash");
    world.RunFor(4.5);   // in the tutorial race, the start-up fade done
    ASSERT_EQ(world.ActiveScene(), "Gameplay");
    // Slowed only after the splash is over. At 0.05 the four-second splash alone would take 80
    // real seconds.
    engine::Time::timeScale = GetParam();
    auto* transition = SceneTransition::instance.lock();
    int loaded = 0;
    auto token = transition->SceneLoaded.Add([&] { ++loaded; });
    GameVars::inMenu = true;
    transition->LoadScene();
    std::vector<Step> steps;
    // 120 frames are two seconds at 60 frames a second, enough for two fades of about 33 frames
    // each with room for the load between them.
    for (int i = 0; i < 120; ++i) {
        world.Frame();
        steps.push_back({SceneTransition::inTransition, Alpha(), world.ActiveScene(), loaded, Level("CarVolume")});
    }
    // The load happens once the screen is black, SceneLoaded comes a frame after it, and the
    // fade back starts after that; about 0.55 s each way at 60 frames a second of real time.
    size_t black = 0, load = 0, announce = 0, clear = 0, done = 0;
    // Each index keeps the first frame that meets its condition, and 0 stands for "not seen yet".
    // That works because none of these events can fall on the first frame, where the fade has just
    // begun. The later conditions need the earlier ones, so "clear" cannot pick up the transparent
    // frames before the fade to black.
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!black && steps[i].alpha >= 1.0f) black = i;
        if (!load && i > 0 && steps[i].scene == "Gameplay" && steps[i - 1].sceneLoaded == 0 && steps[i].sceneLoaded == 0 && black && i > black) load = i;
        if (!announce && steps[i].sceneLoaded == 1) announce = i;
        if (announce && !clear && steps[i].alpha <= 0.0f) clear = i;
        if (clear && !done && !steps[i].inTransition) done = i;
    }
    EXPECT_TRUE(steps.front().inTransition);
    // 0.55 s at 60 frames a second is 33 frames; the margin of 3 allows for where the first and
    // last steps fall.
    EXPECT_NEAR(double(black), 33, 3);
    EXPECT_GT(announce, black);
    // The 33 frames of the fade back and the frame between the announcement and its start.
    EXPECT_NEAR(double(clear - announce), 34, 3);
    EXPECT_GE(done, clear);
    EXPECT_FALSE(steps.back().inTransition);
    // The engine level goes silent with the fade to black and comes back with the fade back.
    EXPECT_EQ(steps[black].carVolume, -80.0f);
    EXPECT_EQ(steps.back().carVolume, 0.0f);
    EXPECT_EQ(loaded, 1);
}

// At 0.05 a fade on game time would need 11 s, or 660 frames, and never turn black within the 120
// recorded ones.
INSTANTIATE_TEST_SUITE_P(TimeScales, LoadSequenceTest, ::testing::Values(1.0f, 0.05f));

TEST_F(SceneFlowTest, SwitchedOffSoundsStaySilentThroughFades) {
    world.LoadScene("Splash");
    auto* save = Save::SaveSystem::instance.lock();
    // Both are switched off before the first frame runs, so the start-up ramps are covered as well
    // as those of the later scene change.
    save->saveData.sfxOn = false;
    save->saveData.musicOn = false;
    world.RunFor(4.5);
    auto* transition = SceneTransition::instance.lock();
    transition->LoadScene();
    for (int i = 0; i < 150; ++i) {
        world.Frame();
        // Checked on every frame because a ramp could raise a level for a moment and bring it back
        // down, which the final level would not show.
        ASSERT_EQ(Level("SFXVolume"), -80.0f) << "frame " << i;
        ASSERT_EQ(Level("CarVolume"), -80.0f) << "frame " << i;
        ASSERT_EQ(Level("MenuMusic"), -80.0f) << "frame " << i;
    }
}

TEST_F(SceneFlowTest, LoadSceneSilencesTheMenuMusicAtOnceAndRaisesItOverASecond) {
    world.LoadScene("Splash");
    world.RunFor(4.5);
    SceneTransition::instance->LoadScene();
    world.Frame();
    EXPECT_EQ(Level("MenuMusic"), -80.0f);
    world.RunFor(0.5);
    // The ramp is even in slider value, not in decibels: halfway is 0.5, which VolumeToDecibels
    // turns into -20. An even ramp from -80 to 0 dB would be at -40 here.
    EXPECT_NEAR(Level("MenuMusic"), -20.0f, 2.0f);
    world.RunFor(0.6);
    EXPECT_EQ(Level("MenuMusic"), 0.0f);
}

TEST(GameManagerVolume, SliderToDecibels) {
    struct Case { float x, db; };
    // Above 0.1 the values follow 40 * (x - 1): 0.5 gives -20 and 0.125 gives -35. At 0.1 and
    // below the level drops straight to -80 instead of the -36 that line would give, and anything
    // above 1 is held at 0.
    for (auto c : {Case{1, 0}, Case{0.5f, -20}, Case{0.125f, -35}, Case{0.1f, -80}, Case{0, -80}, Case{-1, -80}, Case{2, 0}})
        EXPECT_FLOAT_EQ(GameManager::VolumeToDecibels(c.x), c.db) << c.x;
}

TEST_F(SceneFlowTest, NavigatingTheMapWrapsAroundTheIslands) {
    world.LoadScene("Splash");
    auto* save = Save::SaveSystem::instance.lock();
    auto* manager = GameManager::instance.lock();
    int islands = int(save->saveData.activeIslands->size());
    // With a single island both steps would end on 0 whatever the code did, so the test would
    // prove nothing.
    ASSERT_GT(islands, 1);
    std::vector<int> directions;
    auto token = manager->OnIslandChange.Add([&](int d) { directions.push_back(d); });
    // Starting on the last island makes both moves cross the end: forward from the last to 0, then
    // back from 0 to the last.
    save->saveData.selectedIsland = islands - 1;
    manager->NavigateMap(+1);
    EXPECT_EQ(save->saveData.selectedIsland, 0);
    manager->NavigateMap(-1);
    EXPECT_EQ(save->saveData.selectedIsland, islands - 1);
    // Listeners are told the direction of the step, not the number of the island reached.
    EXPECT_EQ(directions, (std::vector<int>{1, -1}));
}

TEST_F(SceneFlowTest, ChoosingTheSameCarSavesAndNotifiesWithoutAnAnalyticsLine) {
    world.LoadScene("Splash");
    auto* save = Save::SaveSystem::instance.lock();
    auto* manager = GameManager::instance.lock();
    int heard = 0;
    auto token = manager->OnSelectedCarChange.Add([&](int) { ++heard; });
    manager->SetSelectedCar(save->saveData.selectedCar);
    EXPECT_EQ(heard, 1);
    // Has to come before the second choice, because the captured log keeps growing and the line is
    // expected after it.
    EXPECT_FALSE(log.Contains("Change Car"));
    manager->SetSelectedCar(3696);
    EXPECT_TRUE(log.Contains("Change Car"));
    EXPECT_EQ(Analytics::data.selectedCar.empty(), false);
}

} // namespace
} // namespace Korvella::Core::testing
