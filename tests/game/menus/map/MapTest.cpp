// The island map as the game builds it: the scene over a real save, its taps, the progression
// pass after races, the fog and the home page over it.
#include "game/core/SceneFlowFixture.h"

#include "engine/core/Input.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "game/core/dev/GameTests.h"
#include "game/core/save/SaveManager.h"
#include "game/race/input/TouchManager.h"
#include "engine/render/Camera.h"
#include "engine/testing/FakePlatform.h"
#include "engine/ui/UISnapshot.h"
#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/MenuUI.h"
#include "game/menus/map/FogOfWar.h"
#include "game/menus/map/IslandWelcomeMessage.h"
#include "game/menus/map/LevelMap.h"
#include "game/menus/map/Map.h"
#include "game/menus/map/MapScreenEventDetails.h"
#include "game/menus/map/MapScroller.h"

namespace Korvella::Core::testing {
namespace {

// Runs the map scene over a live save and moves time forward in measured steps, to catch each
// stage of an unlock, a reveal or a star flight. The helpers build on each other: OpenMap boots
// the game up to the map, OpenFirstIsland adds the welcome, and ReturnFromRace writes stars and
// loads the map again. The save keeps a snapshot of its level data, and results newer than that
// snapshot set off the progression pass. Tests therefore refresh the snapshot after preparing
// levels, so that only the race under test counts as new. Fog clouds and the midnight counter are
// also tested alone, in a world without the map.
class MapTest : public SceneFlowTest {
protected:
    // A player past the tutorial, on the map for the first time.
    void OpenMap() {
        // A fixed screen size, because the taps and the limit of the menu's part of the screen are
        // given in pixels below.
        engine::Screen::width = 540;
        engine::Screen::height = 960;
        engine::Screen::safeArea = {0, 0, 540, 960};
        // Has to be set before the splash scene loads and the game starts up.
        GameTests::launchSwitches = {"skipTutorial"};
        world.LoadScene("Splash");
        // Waits out the splash, after which the menus exist.
        world.RunFor(4.6);
        ASSERT_TRUE(MenuUI::instance);
        Save().saveData.completedTutorial = true;
        world.LoadScene("MapScreen");
        world.Frame();
        ASSERT_TRUE(Map::instance);
    }
    // Opens the map and plays the first island's welcome to its end.
    void OpenFirstIsland() {
        OpenMap();
        // The banner refuses to be dismissed at first, so the wait goes past its slide and that
        // pause.
        world.RunFor(1.2);
        ASSERT_TRUE(IslandWelcomeMessage::Open);
        Banner().OnContinue();
        // Covers the whole opening: the island unlocks after about one second and its first level
        // is selected about one second later.
        world.RunFor(2.6);
        ASSERT_TRUE(Save().IslandUnlocked(0));
    }
    // Back on the map after a race on `level` that earned `stars`.
    void ReturnFromRace(int level, int stars) {
        Save().saveData.selectedLevel = level;
        // The snapshot is left as it was, so the map that loads next sees these stars as new. A
        // single frame follows, which lets a test time the pass from its start.
        Save().SetIslandLevelStars(Save().saveData.selectedIsland, level, stars);
        world.LoadScene("MapScreen");
        world.Frame();
    }
    Save::SaveSystem& Save() { return *Save::SaveSystem::instance.lock(); }
    // The map and its parts are looked up at each call, because loading the scene builds them
    // again. A reference kept across ReturnFromRace would point at the old map.
    Map& TheMap() { return *Map::instance.lock(); }
    IslandWelcomeMessage& Banner() { return *IslandWelcomeMessage::instance.lock(); }
    MapScreenEventDetails& Details() { return *TheMap().mapScreenEventDetails.lock(); }
    // Asks about the island selected at the moment: once the map has moved on, the same number
    // means a level of the new island.
    bool Revealed(int level) { return Save().IsIslandLocationRevealed(Save().saveData.selectedIsland, level); }
    int Levels() { return int(TheMap().levelButtons.size()); }
    glm::vec2 MarkerAt(int level) { return glm::vec2(TheMap().Marker(level)->Pos()); }
};

TEST_F(MapTest, TheFirstVisitWelcomesThePlayerAndOpensTheFirstIsland) {
    OpenMap();
    EXPECT_EQ(GameVars::scene, Scene::MapScreen);
    EXPECT_EQ(Levels(), int(Save().GetIsland(0).locations.size()));
    world.RunFor(1.2);
    ASSERT_TRUE(IslandWelcomeMessage::Open);
    EXPECT_EQ(Banner().text->text, "WELCOME TO\nROOKIE ISLAND");
    EXPECT_FALSE(Save().IslandUnlocked(0));
    Banner().OnContinue();
    EXPECT_FALSE(IslandWelcomeMessage::Open);
    // The opening goes in two steps: the island and its first two levels open within 1.1 seconds,
    // and the details of level 0 come up in the next 1.1.
    world.RunFor(1.1);
    EXPECT_TRUE(Save().IslandUnlocked(0));
    EXPECT_TRUE(Revealed(0));
    EXPECT_TRUE(Revealed(1));
    EXPECT_FALSE(Revealed(2));
    world.RunFor(1.1);
    EXPECT_TRUE(Details().display);
    EXPECT_EQ(Details().selectedButton.get(), TheMap().Marker(0));
    // The reloaded save holds the unlock.
    auto loaded = Save::SaveManager::Load();
    ASSERT_TRUE(loaded);
    // This is the index of the last unlocked island and not a count: 0 stands for the first
    // island, and 1 is expected once the second is open.
    EXPECT_EQ(loaded->islandsUnlocked, 0);
}

TEST_F(MapTest, TheBannerWaitsHalfASecondBeforeItCanBeDismissed) {
    OpenMap();
    world.RunFor(0.6);   // slid in, not yet dismissable
    ASSERT_TRUE(IslandWelcomeMessage::Open);
    // At 0.6 seconds the call has no effect. The same call at 1.2 seconds closes the banner.
    Banner().OnContinue();
    EXPECT_TRUE(IslandWelcomeMessage::Open);
    world.RunFor(0.6);
    Banner().OnContinue();
    EXPECT_FALSE(IslandWelcomeMessage::Open);
}

TEST_F(MapTest, ATapSelectsTheNearestOpenLevelWithinReach) {
    OpenFirstIsland();
    Map& map = TheMap();
    const glm::vec2 first = MarkerAt(0), second = MarkerAt(1), third = MarkerAt(2);
    struct Case { const char* what; glm::vec2 tap; int selected; };
    const glm::vec2 mid = (first + second) * 0.5f;
    // Points from the first marker to the second. The taps below step the opposite way, so the
    // second marker cannot win them.
    const glm::vec2 across = glm::normalize(second - first);
    // The reach includes its own edge: a tap exactly tapDistance away selects, and one 0.01
    // farther does not.
    const Case cases[] = {
        {"on the first marker", first, 0},
        {"exactly the tap distance away", first - across * map.tapDistance, 0},
        {"slightly farther", first - across * (map.tapDistance + 0.01f), -1},
        {"on a level that is not revealed", third, -1},
    };
    for (const Case& c : cases) {
        // No case selects level 5, so a miss shows up as a 5 left untouched. A hit returns the
        // marker and also writes the selection.
        Save().saveData.selectedLevel = 5;
        MapLevelButton* hit = map.GetClosestLevel(c.tap);
        EXPECT_EQ(hit ? hit->levelNum : -1, c.selected) << c.what;
        EXPECT_EQ(Save().saveData.selectedLevel, c.selected >= 0 ? c.selected : 5) << c.what;
    }
    // The midpoint is within reach only if the markers stand at most two tap distances apart. With
    // a reach of 1 and a gap of 1.8 it is 0.9 from both.
    if (glm::length(second - first) <= 2 * map.tapDistance) {
        MapLevelButton* hit = map.GetClosestLevel(mid);   // equally far from both: the lower index
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->levelNum, 0);
    }
}

TEST_F(MapTest, TapsOnTheMenusPartOfTheScreenOrDuringAPassAreIgnored) {
    OpenFirstIsland();
    auto& scroller = *TheMap().mapScroller.lock();
    EXPECT_TRUE(scroller.TouchAllowed(0.5f * 960));
    // Heights count from the bottom of the screen. On 960 pixels, 393.6 belongs to the map and 384
    // to the menu.
    EXPECT_TRUE(scroller.TouchAllowed(0.41f * 960));
    EXPECT_FALSE(scroller.TouchAllowed(0.40f * 960));
    EXPECT_FALSE(scroller.TouchAllowed(-1));
    GameVars::canNavigateIslands = false;
    EXPECT_FALSE(scroller.TouchAllowed(0.8f * 960));
    GameVars::canNavigateIslands = true;
    scroller.OnTabOpened(true);
    EXPECT_FALSE(scroller.TouchAllowed(0.8f * 960));
    scroller.OnTabOpened(false);
    // Without a height there is no share of the screen to work out, so the touch is refused.
    engine::Screen::height = 0;
    EXPECT_FALSE(scroller.TouchAllowed(0));
    // The screen size is static and has to be put back.
    engine::Screen::height = 960;
}

TEST_F(MapTest, AFingerTapOnAMarkerSelectsItAndDrivesTheCarThere) {
    OpenFirstIsland();
    auto& scroller = *TheMap().mapScroller.lock();
    // Aim the camera so that level 1 shows in the upper part of the screen.
    scroller.SetCameraPos(glm::vec3(MarkerAt(1), 0), true);
    world.RunFor(1);
    auto* cam = scroller.cameraTransform->gameObject().GetComponent<engine::Camera>();
    // The map's own camera gives the pixel, so the tap hits the marker whatever the offset or
    // zoom.
    glm::vec3 screen = cam->WorldToScreenPoint(glm::vec3(MarkerAt(1), 0));
    // A marker lower than this would lie in the menu's part, where the tap would be ignored.
    ASSERT_GT(screen.y, 0.41f * 960);
    // Down and up at the same point in separate frames make a tap and not a drag.
    engine::Input::FeedPointerDown(0, glm::vec2(screen));
    world.Frame();
    engine::Input::FeedPointerUp(0, glm::vec2(screen));
    world.Frame();
    EXPECT_EQ(Save().saveData.selectedLevel, 1);
    EXPECT_EQ(scroller.cameraPos.x, MarkerAt(1).x + scroller.offSet.x);
    world.RunFor(4);
    auto* car = scroller.mapCarTransform.lock();
    EXPECT_NEAR(glm::length(car->position2D() - MarkerAt(1)), 0, 0.05f);
}

TEST_F(MapTest, AFingerDragPansTheCamera) {
    OpenFirstIsland();
    auto& scroller = *TheMap().mapScroller.lock();
    scroller.SetCameraPos({0, 0, 0}, true);
    const glm::vec2 before(scroller.cameraPos);
    // The drag starts at a height of 700, inside the map's part of the screen.
    engine::Input::FeedPointerDown(0, {270, 700});
    world.Frame();
    for (int i = 1; i <= 5; ++i) {
        // Five moves of -20 and -10 pixels add up to -100 and -50. The finger lifts where the last
        // move ended, so the release adds nothing.
        engine::Input::FeedPointerMove(0, {270.0f - 20 * float(i), 700.0f - 10 * float(i)});
        world.Frame();
    }
    engine::Input::FeedPointerUp(0, {170, 650});
    world.Frame();
    const glm::vec2 moved = glm::vec2(scroller.cameraPos) - before;
    EXPECT_NEAR(moved.x, -100 * scroller.moveAmount, 1e-3f);
    EXPECT_NEAR(moved.y, -50 * scroller.moveAmount, 1e-3f);
    EXPECT_FALSE(scroller.touchOn);
}

TEST_F(MapTest, TheCameraDragIsBoxedAndAPinchHoldsForTwoSeconds) {
    OpenFirstIsland();
    auto& scroller = *TheMap().mapScroller.lock();
    // With a factor of 1 and steps called by hand, the camera moves by exactly the delta written
    // below.
    scroller.moveAmount = 1;
    scroller.touchOn = true;
    auto* touches = TouchManager::instance.lock();
    touches->touchDelta = {-100000, 100000};
    scroller.Step(1 / 60.0f);
    // The box is centred on x 0 and y -2, so y runs from -2 - maxMoveAmount to maxMoveAmount - 2.
    // The deltas are far larger than the box and must stop at its edges.
    EXPECT_FLOAT_EQ(scroller.cameraPos.x, -scroller.maxMoveAmount);
    EXPECT_FLOAT_EQ(scroller.cameraPos.y, scroller.maxMoveAmount - 2);
    touches->touchDelta = {100000, -100000};
    scroller.Step(1 / 60.0f);
    EXPECT_FLOAT_EQ(scroller.cameraPos.x, scroller.maxMoveAmount);
    EXPECT_FLOAT_EQ(scroller.cameraPos.y, -2 - scroller.maxMoveAmount);
    // Two fingers zoom and do not pan.
    scroller.pinchZoom = true;
    scroller.pinchDistance = 100;
    scroller.touch1Pos = {0, 0};
    scroller.touch2Pos = {400, 0};
    touches->touchDelta = {0, 0};
    const glm::vec3 before = scroller.cameraPos;
    scroller.Step(0.1f);
    EXPECT_FLOAT_EQ(scroller.pinchZoomAmount, scroller.maxPinchZoom);   // 300 px x 0.1 s x 4, capped
    EXPECT_EQ(glm::vec2(scroller.cameraPos), glm::vec2(before));
    scroller.pinchZoom = false;
    scroller.touchOn = false;
    // 19 steps make 1.9 seconds, still inside the hold. Two more make 2.1, clear of the 2 second
    // limit even with rounding.
    for (int i = 0; i < 19; ++i) scroller.Step(0.1f);
    EXPECT_FLOAT_EQ(scroller.pinchZoomAmount, scroller.maxPinchZoom);
    scroller.Step(0.1f);
    scroller.Step(0.1f);
    EXPECT_EQ(scroller.pinchZoomAmount, 0);
    // An open tab page aims the camera at y 10; closing it brings back the y it had.
    scroller.cameraPos.y = -1.5f;
    scroller.OnTabOpened(true);
    // Opening a tab twice must not replace the remembered y, or closing it could not bring back
    // -1.5.
    scroller.OnTabOpened(true);
    scroller.Step(0.1f);
    EXPECT_EQ(scroller.cameraPos.y, 10);
    scroller.OnTabOpened(false);
    // The y is back at once, without another step.
    EXPECT_EQ(scroller.cameraPos.y, -1.5f);
}

TEST_F(MapTest, TheSecondStarredLevelRevealsTwoMoreAndSelectsTheFirstNeverRaced) {
    OpenFirstIsland();
    ReturnFromRace(0, 1);   // one starred level: the limit stays 2
    world.RunFor(3);
    EXPECT_FALSE(Revealed(2));
    EXPECT_EQ(Save().saveData.selectedLevel, 0);
    EXPECT_EQ(Save().Stars(), 1);   // the new star flew to the counter
    auto saved = Save::SaveManager::Load();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->stars, 1) << "a landed star is in the file, for a player who quits on the map";
    EXPECT_TRUE(GameVars::canNavigateIslands);

    ReturnFromRace(1, 2);
    // The pass locks the navigation from the first frame, before anything is revealed.
    EXPECT_FALSE(GameVars::canNavigateIslands);
    // The reveals come one after the other: level 2 by now, level 3 within the next second.
    world.RunFor(1.55);
    EXPECT_TRUE(Revealed(2));
    EXPECT_FALSE(Revealed(3));
    world.RunFor(1);
    EXPECT_TRUE(Revealed(3));
    EXPECT_FALSE(Revealed(4));
    world.RunFor(4);
    // Levels 0 and 1 have been raced, so 2 is the first that has not.
    EXPECT_EQ(Save().saveData.selectedLevel, 2);
    EXPECT_TRUE(GameVars::canNavigateIslands);
    // Level 1's two stars are paid although the selection moved to level 2.
    EXPECT_EQ(Save().Stars(), 3);
    // The pass ends with the snapshot up to date. Left stale, the same results would look new to
    // the next map.
    EXPECT_FALSE(Save().CacheNeedsUpdating());
}

TEST_F(MapTest, ImprovingALevelFlysOnlyTheNewStars) {
    OpenFirstIsland();
    ReturnFromRace(0, 1);
    world.RunFor(3);
    ASSERT_EQ(Save().Stars(), 1);
    // The level goes from 1 star to 3, so 2 fly and the total becomes 3, not 4.
    ReturnFromRace(0, 3);
    // The stars take off between 1.4 and 1.7 seconds after the map opens, and land within one
    // second more.
    world.RunFor(1.4);
    EXPECT_EQ(Details().starsInFlight(), 0);
    world.RunFor(0.3);
    EXPECT_EQ(Details().starsInFlight(), 2);
    world.RunFor(1);
    EXPECT_EQ(Save().Stars(), 3);
}

TEST_F(MapTest, StarsStillFlyingWhenTheMapCloses) {
    OpenFirstIsland();
    ReturnFromRace(0, 3);
    world.RunFor(1.7);
    ASSERT_EQ(Details().starsInFlight(), 3);
    world.LoadScene("MapScreen");   // the map goes before they land
    world.Frame();
    // Stars cut off in flight are still credited in full by the time the next map stands.
    EXPECT_EQ(Save().Stars(), 3);
}

TEST_F(MapTest, StarsOnEveryOtherLevelOpenTheBossAndThreeBossStarsTheNextIsland) {
    OpenFirstIsland();
    const int boss = Levels() - 1;
    // Reveals every level before the boss and gives each a star except level 0, whose star is left
    // for the race below.
    for (int i = 0; i < boss; ++i) {
        Save().RevealIslandLevel(0, i);
        if (i > 0) Save().SetIslandLevelStars(0, i, 1);
    }
    // Makes the prepared stars old news, so the race on level 0 is the only change the next map
    // finds.
    Save().SetLevelDataCache();
    // The last of the other levels starred: the boss opens, the map turns to it.
    ReturnFromRace(0, 1);
    EXPECT_TRUE(Revealed(boss));
    // Revealed and unlocked are separate marks, and the boss needs both.
    EXPECT_TRUE(Save().GetIslandLevelSaveData(0, boss).unlocked);
    world.RunFor(5);
    EXPECT_EQ(Save().saveData.selectedLevel, boss);
    EXPECT_TRUE(GameVars::canNavigateIslands);

    ReturnFromRace(boss, 3);
    world.RunFor(4);
    EXPECT_EQ(Save().saveData.selectedIsland, 1);
    ASSERT_TRUE(IslandWelcomeMessage::Open);
    const std::string name = engine::Culture::ToUpper(Save().GetIsland(1).mapData->displayName);
    EXPECT_EQ(Banner().text->text, name + "\nUNLOCKED!");
    // The navigation stays locked while the banner waits and is freed only after it has been
    // dismissed.
    EXPECT_FALSE(GameVars::canNavigateIslands);
    EXPECT_EQ(MenuUI::instance->levelMapMenu->islandNameText->text, name);
    world.RunFor(1);
    Banner().OnContinue();
    world.RunFor(3);
    EXPECT_TRUE(GameVars::canNavigateIslands);
    EXPECT_EQ(Save().saveData.islandsUnlocked, 1);
    EXPECT_TRUE(Revealed(0));
    EXPECT_TRUE(Revealed(1));
    // The boss's number may not exist on the new island, so the selection has to be a level that
    // this map has.
    EXPECT_LT(Save().saveData.selectedLevel, Levels());
}

TEST_F(MapTest, TheBossOfTheDaysLastIslandUnlocksNothingFurther) {
    OpenFirstIsland();
    const int last = int(Save().saveData.activeIslands->size()) - 1;
    // Goes straight to the last island by selecting and unlocking it, without playing through
    // those before it.
    Save().saveData.selectedIsland = last;
    Save().UnlockIsland(last);
    world.LoadScene("MapScreen");
    world.RunFor(3);
    // Counted after the load, since the number of levels is that of the island now shown.
    const int boss = Levels() - 1;
    for (int i = 0; i < boss; ++i) Save().SetIslandLevelStars(last, i, 3);
    Save().UnlockIslandLevel(last, boss);
    Save().RevealIslandLevel(last, boss);
    Save().SetLevelDataCache();
    ReturnFromRace(boss, 3);
    // Twice the time in which the next island opens in the test before, so an unlock would have
    // shown by now.
    world.RunFor(8);
    EXPECT_EQ(Save().saveData.selectedIsland, last);
    EXPECT_FALSE(IslandWelcomeMessage::Open);
    EXPECT_TRUE(GameVars::canNavigateIslands);
}

TEST_F(MapTest, TheDevelopersUnlockAllOpensTheNextIslandOnceEveryLevelHasThreeStars) {
    OpenFirstIsland();
    auto& board = *GameTests::instance.lock();
    const int levels = Levels();
    // One press need not finish the island, so it is repeated until the last level has three
    // stars. The limit ends the loop if that never happens.
    for (int press = 0; press < 2 * levels + 2 && Save().GetIslandLevelStars(0, levels - 1) != 3; ++press)
        board.UnlockAllLevels();
    for (int i = 0; i < levels; ++i) EXPECT_EQ(Save().GetIslandLevelStars(0, i), 3);
    world.RunFor(0.1);
    board.UnlockAllLevels();   // nothing left to raise: the next island opens
    world.RunFor(1);
    EXPECT_EQ(Save().saveData.selectedIsland, 1);
    EXPECT_TRUE(IslandWelcomeMessage::Open);
    EXPECT_TRUE(log.Contains("UNLOCK"));
}

TEST_F(MapTest, ANightLevelFadesInTheNightPictureAndSea) {
    OpenFirstIsland();
    Map& map = TheMap();
    // A changed copy of the first level, so the test needs no night level on the island and leaves
    // the island's data alone.
    MapLevelLocation night = map.islandData->locations[0];
    night.eventData.darkMode = true;
    map.onLevelSelect.Invoke(night);
    world.RunFor(0.25);
    EXPECT_TRUE(map.inDarkLevel);
    EXPECT_EQ(map.mapRendererDark->color.a, 1);
    EXPECT_EQ(map.cameraColor(), map.islandData->mapData->seaColorDark);
    // The unchanged day level has to undo both the picture and the sea colour.
    map.onLevelSelect.Invoke(map.islandData->locations[0]);
    world.RunFor(0.25);
    EXPECT_EQ(map.mapRendererDark->color.a, 0);
    EXPECT_EQ(map.cameraColor(), map.islandData->mapData->seaColor);
}

TEST_F(MapTest, LeavingTheMapDuringAPassDoesNotLockTheNextMap) {
    OpenFirstIsland();
    // This star goes into the snapshot, so the race on level 1 brings the second starred level and
    // with it a pass with reveals.
    Save().SetIslandLevelStars(0, 0, 1);
    Save().SetLevelDataCache();
    ReturnFromRace(1, 2);   // the second starred level: a pass with reveals
    world.RunFor(1.6);
    ASSERT_FALSE(GameVars::canNavigateIslands);
    MenuUI::instance->levelMapMenu->OpenLevel();   // play, before the pass is done
    world.RunFor(2);
    ASSERT_EQ(world.ActiveScene(), "Gameplay");
    ASSERT_FALSE(GameVars::canNavigateIslands);   // the pass was cut short
    // With the snapshot up to date the next map has no pass to run, so no finishing pass could
    // release the lock. Opening the map has to do it.
    Save().SetLevelDataCache();   // the end screen's snapshot; the race changed nothing more
    world.LoadScene("MapScreen");
    world.RunFor(3);
    EXPECT_TRUE(GameVars::canNavigateIslands);
    EXPECT_TRUE(TheMap().mapScroller->TouchAllowed(0.8f * 960));
}

TEST_F(MapTest, AStaleSavedLevelFallsBackToTheFirstLevel) {
    OpenFirstIsland();
    Save().saveData.selectedLevel = 99;
    world.LoadScene("MapScreen");
    // One frame is enough, so the fallback belongs to opening the map and does not wait for a
    // pass.
    world.Frame();
    EXPECT_EQ(Save().saveData.selectedLevel, 0);
}

TEST_F(MapTest, CloudsClearOverRevealedLevelsAndDriftWhenMoreAreRevealed) {
    OpenFirstIsland();
    auto& fog = *TheMap().fogOfWar.lock();
    auto inUse = [&] {
        int n = 0;
        for (auto& c : fog.clouds) n += c->InUse;
        return n;
    };
    world.LoadScene("MapScreen");   // laid again with levels 0 and 1 revealed
    world.Frame();
    // Fetched again after the load, because the fog taken above belongs to the old map.
    auto& laid = *TheMap().fogOfWar.lock();
    const int candidates = int(TheMap().islandData->mapData->locations.size());
    int covering = 0;
    for (auto& c : laid.clouds) covering += c->InUse;
    EXPECT_LT(covering, candidates);   // some went at once
    for (auto& c : laid.clouds) {
        // Class 2 means that a cloud touches revealed levels only. Such clouds are gone, while
        // those that also touch a hidden level may stay.
        if (c->InUse) { EXPECT_NE(laid.IsOverLocation(*c.lock()), 2); }
    }
    (void)inUse;
    const int before = covering;
    // Revealing a level reaches the fog within the call: clouds already drift before another frame
    // has run.
    Save().RevealIslandLevel(0, 2);
    bool drifting = false;
    for (auto& c : laid.clouds) drifting |= c->revealing;
    EXPECT_TRUE(drifting || before == 0);
    world.RunFor(2.1);
    int after = 0;
    for (auto& c : laid.clouds) after += c->InUse;
    // The count may stay the same, since a newly revealed level need not free any cloud.
    EXPECT_LE(after, before);
    for (auto& c : laid.clouds) EXPECT_FALSE(c->revealing);
}

TEST(FogOfWarTest, ACircleOverlapsABoxUpToItsCorner) {
    const engine::Bounds box{{0, 0, 0}, {1, 0.5f, 0}};   // 2 x 1 around the origin
    struct Case { const char* what; glm::vec2 centre; float radius; bool overlaps; };
    // The box's corner is at 1, 0.5. From 1.3, 0.9 that is 0.3 across and 0.4 up, a distance of
    // exactly 0.5: a radius of 0.5 touches it and 0.49 does not.
    const Case cases[] = {
        {"inside", {0.2f, 0.1f}, 0.1f, true},
        {"beside, touching", {1.5f, 0}, 0.5f, true},
        {"beside, apart", {1.6f, 0}, 0.5f, false},
        {"above, touching", {0, 1.0f}, 0.5f, true},
        {"corner exactly at the radius", {1.3f, 0.9f}, 0.5f, true},
        {"corner just beyond", {1.3f, 0.9f}, 0.49f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FogOfWar::Overlaps({glm::vec3(c.centre, 0), c.radius}, box), c.overlaps) << c.what;
}

class FogCloudTest : public ::testing::Test {
protected:
    // Wires a cloud by hand, since no map does it here. The sprite gives the cloud its size, and
    // the renderer and transform are set before the cloud is activated.
    FogCloud& MakeCloud(glm::vec3 at) {
        auto& object = engine::GameObject::Create("Cloud");
        auto& cloud = object.AddComponent<FogCloud>();
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = engine::Sprite::Find("Map/cloud_1");
        cloud.spriteRenderer = &renderer;
        cloud._transform = &object.transform();
        object.transform().SetPosition(at);
        cloud.ActivateCloud(true);
        return cloud;
    }
    engine::testing::World world;
};

TEST_F(FogCloudTest, ACloudIsClassedByTheRevealedLevelsItTouches) {
    FogOfWar& fog = engine::GameObject::Create("Fog").AddComponent<FogOfWar>();
    FogCloud& cloud = MakeCloud({0, 0, -1});
    const float half = cloud.Bounds().size().x / 2;
    ASSERT_GT(half, 0);
    // The two lists run in step: the flag at an index belongs to the circle at the same index.
    auto classify = [&](std::vector<FogSphere> spheres, std::vector<bool> revealed) {
        fog.locationBounds = std::move(spheres);
        fog.locationRevealed = std::move(revealed);
        return fog.IsOverLocation(cloud);
    };
    const float r = FogOfWar::kRevealedRadius, h = FogOfWar::kHiddenRadius;
    // Three classes: 2 touches revealed levels only, 1 touches revealed and hidden ones, 0 touches
    // no revealed level.
    EXPECT_EQ(classify({{{0, 0, 0}, r}}, {true}), 2);
    EXPECT_EQ(classify({{{0, 0, 0}, r}, {{0.1f, 0, 0}, h}}, {true, false}), 1);
    EXPECT_EQ(classify({{{0, 0, 0}, h}}, {false}), 0);
    // Near a revealed level, but outside its circle: left alone.
    EXPECT_EQ(classify({{{half + r + 0.01f, 0, 0}, r}}, {true}), 0);
}

TEST_F(FogCloudTest, ACloudOnTheIslandCentreDriftsStraightBackOnce) {
    FogCloud& cloud = MakeCloud({2, 3, -1.5f});
    // The centre given is the cloud's own place, so there is no direction to drift away in. The
    // cloud must move in depth only, without its x and y being spoilt by a direction of zero
    // length.
    cloud.Reveal({2, 3});
    EXPECT_TRUE(cloud.revealing);
    // This centre would push the cloud sideways. That x stays 2 and y stays 3 shows the call was
    // ignored.
    cloud.Reveal({0, 0});   // already drifting: no second drift
    world.RunFor(0.9);
    EXPECT_FLOAT_EQ(cloud.Pos().x, 2);
    EXPECT_FLOAT_EQ(cloud.Pos().y, 3);
    EXPECT_GT(cloud.Pos().z, -1.5f);
    EXPECT_LT(cloud.color.a, 1);
    // After 2.1 seconds in all the drift is over, and the cloud is out of use and switched off.
    world.RunFor(1.2);
    EXPECT_FALSE(cloud.InUse);
    EXPECT_FALSE(cloud.revealing);
    EXPECT_FALSE(cloud.gameObject().activeSelf());
}

TEST_F(FogCloudTest, AShrinkEndsAtFourTenthsAndKeepsTheCloud) {
    FogCloud& cloud = MakeCloud({0, 0, -1});
    cloud.SetScale(glm::vec3(0.75f));
    cloud.ScaleDown();
    world.RunFor(2.1);
    EXPECT_EQ(cloud.Scale(), glm::vec3(FogCloud::kShrunkScale));
    // Unlike a drift, a shrink leaves the cloud in use over the island.
    EXPECT_TRUE(cloud.InUse);
}

TEST_F(MapTest, TheHomePageNamesTheIslandAndItsArrowsWrapAround) {
    OpenFirstIsland();
    auto& home = *MenuUI::instance->levelMapMenu.lock();
    const int islands = int(Save().saveData.activeIslands->size());
    ASSERT_GE(islands, 2);
    EXPECT_EQ(home.islandNameText->text, engine::Culture::ToUpper(Save().GetIsland(0).mapData->displayName));
    EXPECT_EQ(home.islandSubtitleText->text, "UNLOCKED");
    // Starts from a level other than 0, to show that changing the island resets the selection.
    Save().saveData.selectedLevel = 1;
    home.OnNavigateMap(-1);   // from the first island to the last
    EXPECT_EQ(Save().saveData.selectedIsland, islands - 1);
    EXPECT_EQ(Save().saveData.selectedLevel, 0);
    EXPECT_EQ(home.islandSubtitleText->text, "GET 3 STARS IN BOSS LEVEL TO UNLOCK");
    EXPECT_TRUE(GameVars::movingIsland);
    // The island would wrap back to 0 if this call were taken. It counts only once the slide has
    // ended.
    home.OnNavigateMap(1);    // refused while the view slides
    EXPECT_EQ(Save().saveData.selectedIsland, islands - 1);
    world.RunFor(1);
    EXPECT_FALSE(GameVars::movingIsland);
    home.OnNavigateMap(1);
    world.RunFor(1);
    EXPECT_EQ(Save().saveData.selectedIsland, 0);
    // Compares addresses: the map works on the save's own island and not on a copy.
    EXPECT_EQ(TheMap().islandData, &Save().GetIsland(0));
}

TEST_F(MapTest, SharingOffersTheStorePageOnAndroidAndTheBetaInvitationElsewhere) {
    OpenFirstIsland();
    auto& home = *MenuUI::instance->levelMapMenu.lock();
    engine::testing::FakePlatform platform;   // an Android phone
    home.OnShare();
    // Only the device changes. The share sheet stays the same, so it holds both requests in the
    // order they were made.
    engine::Platform::Set(engine::DeviceInfo{"Desk", "Linux", "LinuxPlayer", false});
    home.OnShare();
    const auto& shared = platform.shareSheet->shared;
    ASSERT_EQ(shared.size(), 2u);
    for (const auto& r : shared) {
        EXPECT_EQ(r.subject, "LET'S PLAY KORVELLA!");
        EXPECT_EQ(r.text, "KORVELLA - INSANE SPEED");
        EXPECT_TRUE(r.filePath.empty());
    }
    EXPECT_EQ(shared[0].url, "https://" + home.shareSettings->storeHost + "/store/apps/details?id=com.quillfen.korvella");
    EXPECT_EQ(shared[1].url, "https://" + home.shareSettings->betaHost + "/join/" + home.shareSettings->betaJoinCode);
}

TEST(MapRefreshCounterTest, CountsDownToLocalMidnightAndStopsAtZero) {
    EXPECT_EQ(MapRefreshCounter::FormatRemaining(3 * 3600 + 25 * 60 + 7), "03:25:07");
    // A time already past is held at zero.
    EXPECT_EQ(MapRefreshCounter::FormatRemaining(-5), "00:00:00");
    engine::testing::World world;
    // 22:59:30 plus an offset of 60 minutes is 23:59:30, which leaves 30 seconds to midnight.
    engine::Clock::Set(engine::DateTime{2025, 1, 5, 22, 59, 30}, 60);   // 23:59:30 local
    auto& label = engine::GameObject::Create("Counter").AddComponent<engine::Label>();
    auto& counter = label.gameObject().AddComponent<MapRefreshCounter>();
    // Set before Init, which writes the remaining time into the label at once.
    counter.timeText = &label;
    counter.Init();
    EXPECT_EQ(label.text, "00:00:30");
    // Now 00:00:40 local, 40 seconds past the midnight being counted to. The counter stays at zero
    // and does not start on the next day, which would read 23:59:20.
    engine::Clock::Set(engine::DateTime{2025, 1, 5, 23, 0, 40}, 60);     // past midnight
    world.RunFor(1.1);
    EXPECT_EQ(label.text, "00:00:00");
    // The clock is shared, so the fixed time must not outlive the test.
    engine::Clock::Release();
}

TEST_F(MapTest, PlayStartsTheSelectedLevelsRace) {
    OpenFirstIsland();
    Save().saveData.selectedLevel = 1;
    MenuUI::instance->levelMapMenu->OpenLevel();
    // The menu closes within the call, before the race scene has loaded.
    EXPECT_FALSE(GameVars::inMenu);
    EXPECT_FALSE(MenuUI::instance->levelMap.canvas->enabled());
    world.RunFor(2);
    EXPECT_EQ(world.ActiveScene(), "Gameplay");
    // The seed ties the race to the level that was selected.
    EXPECT_EQ(GameVars::eventData->data.seed, Save().GetIsland(0).locations[1].eventData.seed);
    // The attempt is counted when the race starts, not when it ends.
    EXPECT_EQ(Save().GetIslandLevelSaveData(0, 1).attempts, 1);
}

} // namespace
} // namespace Korvella::Core::testing
