// The end chain a scene may open instead of the end screen: the coin multiplier, the car
// progress and the results, through the real director, save and scenes; and the rules of its
// multipliers.
#include "game/menus/end/EndScreenFlowFixture.h"

#include "game/core/MasterManager.h"
#include "game/menus/end/CarProgressMenu.h"
#include "game/menus/end/EndMultiplierMenu.h"
#include "game/menus/end/RaceResultsMenu.h"

#include <array>
#include <cctype>

namespace Korvella::Core::testing {
namespace {

// The limit lies between 19 and 20 coins, and only the middle value changes across it, from 50 to
// 5.
TEST(EndMultiplierMenuRules, ASmallRaceGetsTheLargeMiddleMultiplier) {
    EXPECT_EQ(EndMultiplierMenu::Multipliers(19), (std::vector<float>{1.5f, 2, 50, 2, 1.5f}));
    EXPECT_EQ(EndMultiplierMenu::Multipliers(20), (std::vector<float>{1.5f, 2, 5, 2, 1.5f}));
}

// A fraction goes up to the next whole coin: 31 x 1.5 is 46.5 and pays 47, while 30 x 1.5 is
// exactly 45. In the text a comma parts each group of three digits, and a minus sign stays outside
// the grouping.
TEST(EndMultiplierMenuRules, MultipliedCoinsRoundUpAndCoinsShowThousands) {
    const struct { int coins; float by; int paid; } multiplied[] = {{31, 1.5f, 47}, {30, 1.5f, 45}, {19, 50, 950}, {1, 1.5f, 2}, {0, 5, 0}};
    for (const auto& c : multiplied) EXPECT_EQ(EndMultiplierMenu::MultipliedCoins(c.coins, c.by), c.paid) << c.coins << " x " << c.by;
    const struct { int coins; const char* text; } shown[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"},
                                                            {1234567, "1,234,567"}, {-1500, "-1,500"}};
    for (const auto& c : shown) EXPECT_EQ(EndMultiplierMenu::CoinsText(c.coins), c.text);
}

class EndChainTest : public EndScreenFlowTest {
protected:
    // The casts are unchecked, so each accessor relies on its menu layer holding a screen of
    // exactly that type.
    EndMultiplierMenu& Multiplier() { return *static_cast<EndMultiplierMenu*>(Menu().endMultiplier.screen.get()); }
    CarProgressMenu& Progress() { return *static_cast<CarProgressMenu*>(Menu().carProgressMenuScreen.screen.get()); }
    // Open means that the layer's canvas is enabled. The screen object outlives its closing, which
    // is why tests can still read the multiplier's labels once the next screen is up.
    static bool Open(const MenuCanvas& layer) { return layer.canvas.lock()->enabled(); }

    // A race of level 2 has just ended with `coins` race coins; a scene opens the chain.
    void OpenChain(int coins) {
        // The race state is set by hand because the chain is opened directly, without a finish
        // going through the director. A test that needs a position and a time calls HearFinish
        // first.
        GameVars::inMenu = false;
        GameVars::isDemoScene = false;
        GameVars::tutorialLevel = -1;
        GameVars::selectedEvent = 2;
        Manager().InitEventCoins();
        Manager().GetEventCoins(EventCoinType::Pickup, coins);
        Menu().OpenEndMultiplier();
        world.Frame();
    }
    // Steps in sixtieths of a second, so the default limit is about 600 frames. A failed ASSERT
    // leaves only this helper; the test that called it carries on.
    void RunUntil(const MenuCanvas& layer, double within = 10) {
        for (double t = 0; t < within && !Open(layer); t += 1 / 60.0) world.Frame();
        ASSERT_TRUE(Open(layer));
    }
    int ProgressCar() { return Save().saveData.progressCarID; }
    std::string Shown(const engine::Ref<engine::Label>& label) { return label.lock()->text; }
    RaceResultsMenu& Results() { return *static_cast<RaceResultsMenu*>(Menu().raceResults.screen.get()); }
    // The finish as the results screen hears of it; the director, in menu mode, lets it pass.
    void HearFinish(int position, const std::string& time) {
        GameVars::inMenu = true;
        Manager().PlayerFinished(position, time);
        world.Frame();
    }
    // From the coin multiplier's collect to the results screen's buttons.
    void RunToTheResultsButtons() {
        PressWhenShown("Multiplier Collect");
        RunUntil(Menu().carProgressMenuScreen);
        PressWhenShown("Car Continue");
        RunUntil(Menu().raceResults);
        for (double t = 0; t < 10 && !Tappable("Results Home"); t += 1 / 60.0) world.Frame();
    }
};

TEST_F(EndChainTest, CollectedCoinsGoThroughTheCarProgressAndTheResultsBackHome) {
    // Everything is read before the race, since the later checks compare against these values. A
    // car of -1 would mean none in progress, and the chain would then skip the car screen.
    const int bank = Save().Coins(), runs = Save().saveData.runs, car = ProgressCar(), next = Save().GetNextLevelNum();
    ASSERT_NE(car, -1);
    // Must come before OpenChain: it switches to menu mode, and OpenChain switches back to race
    // mode.
    HearFinish(3, "01:02:03");
    OpenChain(30);
    // 30 coins is not a small race, so the middle offer is x5.
    const std::array<const char*, 5> amounts{"+1.5", "+2", "+5", "+2", "+1.5"};
    for (size_t i = 0; i < amounts.size(); ++i) EXPECT_EQ(Shown(Multiplier().segments[i].lock()->amount), amounts[i]);
    EXPECT_EQ(Shown(Multiplier().coinText), "30");

    PressWhenShown("Multiplier Collect");
    RunUntil(Menu().carProgressMenuScreen);
    EXPECT_FALSE(Open(Menu().endMultiplier));
    EXPECT_FALSE(Open(Menu().endScreen));
    // A plain collect pays the 30 coins once, with none of the multipliers applied.
    EXPECT_EQ(Save().Coins(), bank + 30) << "the race's coins reach the bank";
    const CarBodyData* body = nullptr;
    ASSERT_TRUE(MasterManager::GameData().GetCar(car, body));
    std::string title = body->displayName;
    // toupper is undefined for negative values, which a plain char can hold, hence the cast.
    for (char& c : title) c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(Shown(Progress().carTitle), title);

    PressWhenShown("Car Continue");
    // The bar starts empty, so one race leaves it at exactly one step, too little to show the
    // congratulations.
    const int step = MasterManager::GameData().progressPerLevel;
    EXPECT_EQ(Save().saveData.unlockCarProgress, step);
    EXPECT_EQ(Shown(Progress().progressPercent), std::to_string(step) + "% UNLOCKED");
    EXPECT_FALSE(Progress().congratsRect.lock()->gameObject().activeSelf());
    EXPECT_TRUE(Open(Menu().raceResults));
    EXPECT_FALSE(Open(Menu().carProgressMenuScreen));

    for (double t = 0; t < 10 && !Tappable("Results Home"); t += 1 / 60.0) world.Frame();
    EXPECT_EQ(Shown(Results().posText), "3");
    EXPECT_EQ(Shown(Results().timeText), "01:02:03");
    // Level 2 was raced, so level 3 is next, unless the save was already further on.
    EXPECT_EQ(Save().GetNextLevelNum(), std::max(next, 3)) << "the race's level unlocks the next";
    EXPECT_EQ(Results().buttonContainer.lock()->anchoredPosition, glm::vec2(0, 0));
    PressWhenShown("Results Home");
    world.RunFor(1);
    EXPECT_FALSE(Open(Menu().raceResults));
    EXPECT_TRUE(Open(Menu().levelMap));
    // Read back from disk, to prove that the results were written and not just held in memory.
    const auto file = SavedFile();
    EXPECT_EQ(file.runs, runs + 1);
    EXPECT_EQ(file.coins, bank + 30);
    EXPECT_EQ(file.unlockCarProgress, step);
    EXPECT_EQ(file.progressCarID, car);
}

TEST_F(EndChainTest, RaceAgainClosesTheResultsAndTheBlackOutAndLoadsTheRace) {
    OpenChain(30);
    world.RunFor(1);
    EXPECT_TRUE(Menu().endBlackOut.lock()->enabled());
    EXPECT_FLOAT_EQ(Menu().endBlackOut.lock()->color.a, 0.8f);
    RunToTheResultsButtons();
    PressWhenShown("Results Replay");
    world.RunFor(3);
    EXPECT_FALSE(Open(Menu().raceResults));
    EXPECT_FALSE(Menu().endBlackOut.lock()->enabled());
    EXPECT_EQ(world.ActiveScene(), "Gameplay");
}

// The second opening comes while the first is still on screen. It goes straight to the menu rather
// than through OpenChain, so the race's 30 coins are not set up afresh.
TEST_F(EndChainTest, OpenedAgainTheMultiplierStartsOverAndPaysOnce) {
    const int bank = Save().Coins(), runs = Save().saveData.runs;
    OpenChain(30);
    world.RunFor(1.5);
    Menu().OpenEndMultiplier();
    PressWhenShown("Multiplier Collect");
    RunUntil(Menu().carProgressMenuScreen);
    // Two more seconds give anything left over from the first opening time to pay again, which the
    // bank check would then catch.
    world.RunFor(2);
    EXPECT_EQ(Save().Coins(), bank + 30);
    EXPECT_EQ(Save().saveData.runs, runs + 2) << "each opening counts a run";
}

TEST_F(EndChainTest, AFullBarHandsTheCarOverAndPicksTheNextOne) {
    const int car = ProgressCar();
    ASSERT_NE(car, -1);
    // One step short of full, so this race completes the bar: with a step of 20 it would start at
    // 80 and reach 100.
    Save().saveData.unlockCarProgress = 100 - MasterManager::GameData().progressPerLevel;
    OpenChain(30);
    PressWhenShown("Multiplier Collect");
    RunUntil(Menu().carProgressMenuScreen);
    // Waits for the button without pressing it, so the checks below see the car screen itself.
    for (double t = 0; t < 10 && !Tappable("Car Continue"); t += 1 / 60.0) world.Frame();
    EXPECT_TRUE(Save().CarUnlocked(car));
    EXPECT_EQ(Save().saveData.unlockCarProgress, 0);
    EXPECT_NE(ProgressCar(), car);
    EXPECT_TRUE(Progress().congratsRect.lock()->gameObject().activeSelf());
    EXPECT_FALSE(Tappable("Car Get Now")) << "nothing left to buy";
}

TEST_F(EndChainTest, TheAdvertsPayTheMultipliedCoinsAndFillTheBar) {
    const int bank = Save().Coins(), car = ProgressCar();
    ASSERT_NE(car, -1);
    OpenChain(30);
    PressWhenShown("Multiplier Advert");
    WatchAdvert("CoinMultiplier");
    RunUntil(Menu().carProgressMenuScreen);
    const int paid = Multiplier().adRewardAmount;
    const std::vector<int> offered{45, 60, 90, 150};   // x1.5, x2, x3 (the first offer) and x5
    // Which offer gets paid is left open, so all four are accepted; the label and the bank must
    // then agree with the one that was paid. The amounts stay below 1,000, so to_string matches
    // the label without a comma.
    EXPECT_NE(std::find(offered.begin(), offered.end(), paid), offered.end()) << paid;
    EXPECT_EQ(Shown(Multiplier().coinText), std::to_string(paid));
    EXPECT_EQ(Save().Coins(), bank + paid);

    PressWhenShown("Car Get Now");
    WatchAdvert("GiftProgress");
    RunUntil(Menu().raceResults);
    EXPECT_TRUE(Save().CarUnlocked(car));
    // The advert gives the whole car at once, and the bar returns to empty instead of keeping a
    // step.
    EXPECT_EQ(Save().saveData.unlockCarProgress, 0);
}

TEST_F(EndChainTest, WithoutRaceCoinsOrACarInProgressTheChainGoesStraightOn) {
    const int runs = Save().saveData.runs;
    // With nothing to multiply, the first screen is passed over within a few frames, yet the run
    // is still counted.
    OpenChain(0);
    world.Frames(2);
    EXPECT_TRUE(Open(Menu().carProgressMenuScreen));
    EXPECT_FALSE(Open(Menu().endMultiplier));
    EXPECT_EQ(Save().saveData.runs, runs + 1);

    // Every car owned: the end screen follows and pays the race's coins once.
    Menu().carProgressMenuScreen.Close();
    // -1 stands for no car in progress, which sends the chain to the end screen.
    Save().saveData.progressCarID = -1;
    const int bank = Save().Coins();
    // OpenChain leaves eventData alone, and this path reaches the end screen, so the test supplies
    // the event itself.
    GameVars::eventData = ActiveDailyEvent(Save().GetSelectedIslandLevel());
    OpenChain(30);
    PressWhenShown("Multiplier Collect");
    RunUntil(Menu().endScreen);
    EXPECT_FALSE(Open(Menu().carProgressMenuScreen));
    PressWhenShown("Continue Button");
    PressWhenShown("Bonus Collect");
    // Read after the bonus is collected and before the map returns, so that it holds the final
    // tally.
    const int raceCoins = Manager().EventCoins();   // with any star coins
    RunUntilTheMap();
    // Collect was pressed on the multiplier as well as on the end screen. Had both paid, the bank
    // would be over by the race's 30 coins.
    EXPECT_EQ(Save().Coins(), bank + raceCoins);
}

} // namespace
} // namespace Korvella::Core::testing
