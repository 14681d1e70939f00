// The end of a race as the game plays it: the player's finish hands the race to the end
// screen, which rates it, pays the star coins, moves the gift bar, offers the bonus bar, flies
// the coins into the bank, paces interstitials, saves and returns to the island map; and the
// wrecked screen with its decline.
#include "game/menus/end/EndScreenFlowFixture.h"

namespace Korvella::Core::testing {
namespace {

// Ends races in the three ways the game knows, by a rated finish, a wreck and the tutorial's last
// race, and follows each back to the map or into a new race. A rated finish is always walked in
// the same order: the continue page, then the bonus page, then the map. Amounts such as the bank
// are read before the ending and compared afterwards, in memory and in places also in the save
// file. The save and the static game state carry over from one case to the next inside a test, so
// each case has to reach the map before another race can end.
TEST_F(EndScreenFlowTest, AFinishedRaceIsRatedPaidIntoTheBankSavedAndEndsOnTheMap) {
    const int bank = Save().Coins();
    const int recorded = Save().GetLevelStars(1);
    // Read before the finish, because the finish records 3 stars and the star coins depend on the
    // stars already held. Reading them later could give a different sum.
    const int starCoins = EndScreenMenu::StarCoins(10, recorded) + EndScreenMenu::StarCoins(20, recorded) +
                          EndScreenMenu::StarCoins(50, recorded);
    Finish(Rated(3), 30);
    EXPECT_EQ(End().posText.lock()->text, "2");
    EXPECT_EQ(End().posTimeText.lock()->text, "00:41:00");

    PressWhenShown("Continue Button");
    EXPECT_EQ(FilledStars(), 3);
    // A finished race moves the gift bar by 10, here from 0.
    EXPECT_EQ(Save().saveData.unlockCarProgress, 10);
    EXPECT_EQ(Save().GetIslandLevelSaveData().stars, 3);
    ASSERT_NE(LastFinishLevel(), nullptr);
    EXPECT_EQ(Parameter(*LastFinishLevel(), "result"), "win");

    PressWhenShown("Bonus Collect");
    // The tally holds the 30 picked up plus the star coins, and the bank later grows by exactly
    // this amount.
    EXPECT_EQ(Manager().EventCoins(), 30 + starCoins);   // the star coins landed before the bonus step
    RunUntilTheMap();
    EXPECT_EQ(Save().Coins(), bank + 30 + starCoins);
    EXPECT_TRUE(GameVars::inMenu);
    EXPECT_FALSE(Menu().endScreen.canvas.lock()->enabled());

    const auto file = SavedFile();
    EXPECT_EQ(file.coins, bank + 30 + starCoins);
    EXPECT_EQ(file.unlockCarProgress, 10);
    // The first plain end is only counted. The advert comes with the second one.
    EXPECT_EQ(file.interstitialCounter, 1);
    EXPECT_EQ(file.runs, 1);
    EXPECT_EQ(ShownInterstitials(), 0);
}

TEST_F(EndScreenFlowTest, StarCountsDecideTheResultAndTheUnlock) {
    // Two stars are the least that win. One star still fills a star on the screen but reports a
    // loss and unlocks nothing.
    const struct { int stars; const char* result; } cases[] = {{0, "loss"}, {1, "loss"}, {2, "win"}};
    for (const auto& c : cases) {
        // Read anew in each pass, since the save carries over. A win raises the number to at least
        // 3: a 2 would become 3, while a 5 would stay 5.
        const int next = Save().GetNextLevelNum();
        Finish(Rated(c.stars));
        PressWhenShown("Continue Button");
        EXPECT_EQ(FilledStars(), c.stars) << c.stars;
        const auto* finish = LastFinishLevel();
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(Parameter(*finish, "result"), c.result) << c.stars;
        EXPECT_EQ(Save().GetNextLevelNum(), c.stars >= 2 ? std::max(next, 3) : next) << c.stars;
        PressWhenShown("Bonus Collect");
        RunUntilTheMap();
    }
}

TEST_F(EndScreenFlowTest, ATimeTrialShowsTheTimeInsteadOfThePosition) {
    for (StarRatingType kind : {StarRatingType::Time, StarRatingType::Position}) {
        StarRatings ratings = Rated(0);
        // Only the three-star condition changes between the passes, so its kind alone decides
        // which of the two objects is shown.
        ratings.threeStars = Condition(kind, 1);
        Finish(ratings);
        world.RunFor(0.5);
        EXPECT_EQ(End().timeGO.lock()->activeSelf(), kind == StarRatingType::Time);
        EXPECT_EQ(End().positionGO.lock()->activeSelf(), kind != StarRatingType::Time);
        PressWhenShown("Continue Button");
        PressWhenShown("Bonus Collect");
        RunUntilTheMap();
    }
}

TEST_F(EndScreenFlowTest, EverySecondPlainEndShowsAnInterstitialAndTheBonusAdvertSkipsIt) {
    Finish(Rated(0), 10);
    PressWhenShown("Continue Button");
    PressWhenShown("Bonus Collect");
    RunUntilTheMap();
    // The counter runs 0, 1 and back to 0: the first end leaves it at 1 without an advert, the
    // second shows one and resets it.
    EXPECT_EQ(Save().saveData.interstitialCounter, 1);
    EXPECT_EQ(ShownInterstitials(), 0);

    Finish(Rated(0), 10);
    PressWhenShown("Continue Button");
    PressWhenShown("Bonus Collect");
    RunUntilTheMap();
    EXPECT_EQ(Save().saveData.interstitialCounter, 0);
    EXPECT_EQ(ShownInterstitials(), 1);

    // The bonus advert: its amount joins the coins flown into the bank; the race tally stays.
    const int bank = Save().Coins();
    Finish(Rated(0), 10);
    PressWhenShown("Continue Button");
    PressWhenShown("Bonus Advert");
    // Taken while the modal still holds the offer. With an offer of 20 the bank would gain 10 + 20
    // = 30.
    const int bonus = End().endMultiplierModal.lock()->adRewardAmount;
    EXPECT_GT(bonus, 0);
    WatchAdvert("CoinMultiplier");
    RunUntilTheMap();
    EXPECT_EQ(Save().Coins(), bank + 10 + bonus);
    // An end with the bonus advert neither counts towards the next interstitial nor shows one, so
    // both numbers stay as they were.
    EXPECT_EQ(Save().saveData.interstitialCounter, 0);
    EXPECT_EQ(ShownInterstitials(), 1);
}

TEST_F(EndScreenFlowTest, TheGiftBarMovesAndTheAdvertBuysAFurtherStep) {
    // The race adds 10 and the advert 30. From 50 the bar reaches 60 and the advert makes it 90;
    // from 60 it reaches 70, where 30 more would fill it, so the button changes its text. An
    // afterAd of -1 marks the case that leaves the advert alone.
    const struct { int progress, after; const char* button; int afterAd; } cases[] = {{50, 60, "+30%", 90}, {60, 70, "GET NOW!", -1}};
    for (const auto& c : cases) {
        Save().saveData.unlockCarProgress = c.progress;
        Finish(Rated(0));
        // Stops at the first frame that offers the button. After 900 frames the assertion below
        // reports the starting progress of the case.
        for (int i = 0; i < 900 && !Tappable("Get Now Button"); ++i) world.Frame();
        ASSERT_TRUE(Tappable("Get Now Button")) << c.progress;
        EXPECT_EQ(End().getNowText.lock()->text, c.button);
        EXPECT_EQ(End().progressPercent.lock()->text, std::to_string(c.after) + "% UNLOCKED");
        if (c.afterAd >= 0) {
            PressWhenShown("Get Now Button");
            WatchAdvert("GiftProgress");
            world.RunFor(1);
            EXPECT_EQ(Save().saveData.unlockCarProgress, c.afterAd);
        } else {
            PressWhenShown("Continue Button");
        }
        PressWhenShown("Bonus Collect");
        RunUntilTheMap();
    }
    EXPECT_EQ(Save().saveData.interstitialCounter, 1);   // only the plain second end counted
}

TEST_F(EndScreenFlowTest, MovedTasksCountUpAndAreSavedAndAnEmptyPageDoesNotHoldTheScreen) {
    ASSERT_TRUE(EventsTaskList::activeList);
    ASSERT_FALSE(EventsTaskList::activeList->tasks.empty());
    const NitroCharge kind = EventsTaskList::activeList->tasks[0].nitroCharge;
    // Moves the first task before the finish, so that the end screen has progress to show and to
    // save.
    EventsTaskList::RegisterTaskComplete(kind);
    const int live = EventsTaskList::listProgress[0].count;
    Finish(Rated(1));
    world.RunFor(4);
    const auto ui = engine::UISnapshot::Take();
    const auto* row = ui.FindVisible("Task 0");
    ASSERT_NE(row, nullptr);
    PressWhenShown("Continue Button");
    world.RunFor(2);
    // The file already holds the count before the bonus page is left. If no progress was saved,
    // at() throws on the empty list and the test fails instead of reading past its end.
    EXPECT_EQ(SavedFile().taskPageProgress.value_or(std::vector<int>{}).at(0), live);
    PressWhenShown("Bonus Collect");
    RunUntilTheMap();

    // With no tasks and no counts there is no row to show, and the same two taps must still lead
    // to the map.
    EventsTaskList::activeList = EventsPageTaskList{};
    EventsTaskList::listProgress.clear();
    Finish(Rated(1));
    PressWhenShown("Continue Button");
    PressWhenShown("Bonus Collect");
    RunUntilTheMap();
}

TEST_F(EndScreenFlowTest, TheWreckedScreenOffersTheDeclineLateAndBanksTheRaceCoins) {
    GameVars::inMenu = false;
    GameVars::selectedEvent = 2;
    // The tally is started afresh before the pickup, so the 25 coins are all it holds.
    Manager().InitEventCoins();
    Manager().GetEventCoins(EventCoinType::Pickup, 25);
    const int bank = Save().Coins();
    Menu().GameOver();
    EXPECT_FLOAT_EQ(GameVars::gameSpeed, 0.05f);
    // At a speed of 0.05 these 1.6 seconds are only 0.08 seconds of game time, so a button timed
    // by the game clock would come far too late.
    world.RunFor(1.6);   // real time, whatever the game speed
    EXPECT_TRUE(Tappable("Wrecked Continue"));
    // At 1.6 + 2.8 = 4.4 seconds the decline still cannot be tapped, long after the continue offer
    // could.
    world.RunFor(2.8);
    EXPECT_FALSE(Tappable("Wrecked No Thanks"));
    PressWhenShown("Wrecked No Thanks", 0.5);
    const auto* finish = LastFinishLevel();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(Parameter(*finish, "result"), "crashed");
    world.RunFor(1.2);
    EXPECT_EQ(Save().Coins(), bank + 25);
    // The coins are moved and not copied: the tally is empty once the bank has them, so they
    // cannot be paid twice.
    EXPECT_EQ(Manager().EventCoins(), 0);
    RunUntilTheMap(5);
    // The slowdown must end with the screen, or the map would run at a twentieth of its speed.
    EXPECT_FLOAT_EQ(GameVars::gameSpeed, 1);
    EXPECT_TRUE(GameVars::inMenu);
    EXPECT_FALSE(Menu().youLostScreen.canvas.lock()->enabled());
}

TEST_F(EndScreenFlowTest, TheTutorialRaceEndsWithoutTheEndScreenAndBanksItsCoins) {
    GameVars::inMenu = false;
    GameVars::isDemoScene = false;
    GameVars::tutorialLevel = 3;
    GameVars::selectedEvent = 1;
    Manager().InitEventCoins();
    Manager().GetEventCoins(EventCoinType::Pickup, 15);
    const int bank = Save().Coins();
    Manager().PlayerFinished(1, "00:30:00");
    // Long enough for the coins to be banked, with the end screen's canvas still off.
    world.RunFor(2.5);
    EXPECT_FALSE(Menu().endScreen.canvas.lock()->enabled());
    EXPECT_EQ(Save().Coins(), bank + 15);
    EXPECT_EQ(Save().GetLevelStars(0), 3);
    RunUntilTheMap(5);
    EXPECT_TRUE(Save().saveData.completedTutorial);
    EXPECT_TRUE(SavedFile().completedTutorial);
    EXPECT_EQ(GameVars::tutorialLevel, -1);
}

TEST_F(EndScreenFlowTest, FromTheWreckedScreenRetryRacesAgainAndExitGoesToTheMenus) {
    const struct { bool retry; bool inMenu; } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        GameVars::inMenu = false;
        GameVars::isDemoScene = false;
        Menu().GameOver();
        world.RunFor(1);
        // The cast is unchecked and holds only while this menu entry carries a YouLostScreen.
        auto& screen = *static_cast<YouLostScreen*>(Menu().youLostScreen.screen.get());
        if (c.retry) screen.OnRetry();
        else screen.OnExit();
        EXPECT_FALSE(Menu().youLostScreen.canvas.lock()->enabled());
        EXPECT_EQ(GameVars::inMenu, c.inMenu);
        // Both choices end in the Gameplay scene, so its name cannot tell a retry from an exit;
        // inMenu, checked above, does.
        for (int i = 0; i < 300 && (SceneTransition::inTransition || world.ActiveScene() != "Gameplay"); ++i) world.Frame();
        EXPECT_EQ(world.ActiveScene(), "Gameplay") << c.retry;
        OpenTheMap();
    }
}

} // namespace
} // namespace Korvella::Core::testing
