// The end of a race as the game plays it: the player's finish hands the race to the end
// screen, which rates it, pays the star coins, moves the gift bar, offers the bonus bar, flies
// the coins into the bank, paces interstitials, saves and returns to the island map; and the
// wrecked screen with its decline.
#include "game/core/SceneFlowFixture.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/UISnapshot.h"
#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/SceneTransition.h"
#include "game/core/dev/GameTests.h"
#include "game/core/save/SaveManager.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/EventsTaskList.h"
#include "game/menus/MenuUI.h"
#include "game/menus/end/EndScreenMenu.h"
#include "game/menus/map/IslandWelcomeMessage.h"
#include "game/menus/end/YouLostScreen.h"

namespace Korvella::Core::testing {
namespace {

EventStarRating Condition(StarRatingType type, int value = 0) {
    EventStarRating c;
    c.type = type;
    c.value = value;
    return c;
}

// Three conditions any result meets, or none does (a finish, and the race behind the menus
// never finishes), or only the one-star one.
StarRatings Rated(int stars) {
    const auto pass = Condition(StarRatingType::Position, 99), fail = Condition(StarRatingType::Finish);
    return {stars >= 3 ? pass : fail, stars >= 2 ? pass : fail, stars >= 1 ? pass : fail};
}

class EndScreenFlowTest : public SceneFlowTest {
protected:
    void SetUp() override {
        engine::Screen::width = 540;
        engine::Screen::height = 960;
        engine::Screen::safeArea = {0, 0, 540, 960};
        GameTests::launchSwitches = {"skipTutorial"};
        world.LoadScene("Splash");
        world.RunFor(4.6);
        ASSERT_TRUE(MenuUI::instance);
        // The finishes below come from the map, at full game speed: the demo race behind the
        // menus runs slowed until its first touch.
        OpenTheMap();
        engine::Time::timeScale = 1;
    }
    // Loads the map at full game speed. A new player's map greets them with a banner over
    // everything; it is pressed away.
    void OpenTheMap() {
        world.LoadScene("MapScreen");
        world.RunFor(1);
        for (int i = 0; i < 300 && !IslandWelcomeMessage::Open; ++i) world.Frame();
        for (int i = 0; i < 600 && IslandWelcomeMessage::Open; ++i) {
            if (auto* banner = IslandWelcomeMessage::instance.lock()) banner->OnContinue();   // once it takes presses
            world.Frame();
        }
        world.RunFor(2);
        GameVars::gameSpeed = 1;
    }
    Save::SaveSystem& Save() { return *Save::SaveSystem::instance.lock(); }
    GameManager& Manager() { return *GameManager::instance.lock(); }
    MenuUI& Menu() { return *MenuUI::instance.lock(); }
    EndScreenMenu& End() { return *static_cast<EndScreenMenu*>(Menu().endScreen.screen.get()); }
    static Save::PlayerSaveData SavedFile() {
        auto loaded = Save::SaveManager::Load();
        EXPECT_TRUE(loaded.has_value());
        return loaded.value_or(Save::PlayerSaveData{});
    }

    // The player crosses the line of a race of level 2 rated by `ratings`, with `coins` race coins.
    void Finish(const StarRatings& ratings, int coins = 30) {
        GameVars::inMenu = false;
        GameVars::isDemoScene = false;
        GameVars::tutorialLevel = -1;
        GameVars::selectedEvent = 2;
        ActiveDailyEvent event(Save().GetSelectedIslandLevel());
        event.data.starRatings = ratings;
        GameVars::eventData = event;
        Manager().InitEventCoins();
        Manager().GetEventCoins(EventCoinType::Pickup, coins);
        Manager().PlayerFinished(2, "00:41:00");
        world.RunFor(0.3);
        ASSERT_TRUE(Menu().endScreen.canvas.lock()->enabled());
        ASSERT_FALSE(Menu().gameplayMenuCanvas.canvas.lock()->enabled());
    }
    bool Tappable(const std::string& name) { return engine::UISnapshot::Take().FindTappable(name) != nullptr; }
    // Runs until the object can be pressed, then presses it as a finger would.
    void PressWhenShown(const std::string& name, double within = 15) {
        for (double t = 0; t < within && !Tappable(name); t += 1 / 60.0) world.Frame();
        const auto ui = engine::UISnapshot::Take();
        const auto* entry = ui.FindTappable(name);
        ASSERT_NE(entry, nullptr) << name << " never showed";
        entry->object->GetComponent<engine::Button>()->onClick.Invoke();
        world.Frame();
    }
    // Runs until the screen has handed back to the menus and the map has loaded again.
    void RunUntilTheMap(double within = 20) {
        auto back = [&] { return GameVars::inMenu && !SceneTransition::inTransition && world.ActiveScene() == "MapScreen"; };
        double t = 0;
        for (; t < within && !back(); t += 1 / 60.0) world.Frame();
        ASSERT_TRUE(back()) << "still in " << world.ActiveScene();
        world.RunFor(1);
        engine::Time::timeScale = 1;
    }
    // Plays the rewarded advert the screen asks for, once it has asked.
    void WatchAdvert(const std::string& placement) {
        const std::string call = "ShowRewardedVideo " + placement;
        for (int i = 0; i < 600 && std::find(ads.calls.begin(), ads.calls.end(), call) == ads.calls.end(); ++i) world.Frame();
        ASSERT_NE(std::find(ads.calls.begin(), ads.calls.end(), call), ads.calls.end()) << placement;
        ads.Open();
        world.RunFor(1);
        ads.Reward();
        ads.Close();
    }
    int FilledStars() {
        int n = 0;
        for (auto& star : End().stars) n += star.lock()->fillImage.lock()->enabled();
        return n;
    }
    int ShownInterstitials() const { return int(std::count(ads.calls.begin(), ads.calls.end(), "ShowInterstitial")); }
    static std::string Parameter(const engine::AnalyticsEvent& e, const std::string& key) {
        for (auto& [k, v] : e.parameters)
            if (k == key) return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::to_string(std::get<int>(v));
        return "";
    }
    const engine::AnalyticsEvent* LastFinishLevel() const {
        for (auto e = events.rbegin(); e != events.rend(); ++e)
            if (e->name == "finishLevel") return &*e;
        return nullptr;
    }
};

TEST_F(EndScreenFlowTest, AFinishedRaceIsRatedPaidIntoTheBankSavedAndEndsOnTheMap) {
    const int bank = Save().Coins();
    const int recorded = Save().GetLevelStars(1);
    const int starCoins = EndScreenMenu::StarCoins(10, recorded) + EndScreenMenu::StarCoins(20, recorded) +
                          EndScreenMenu::StarCoins(50, recorded);
    Finish(Rated(3), 30);
    EXPECT_EQ(End().posText.lock()->text, "2");
    EXPECT_EQ(End().posTimeText.lock()->text, "00:41:00");

    PressWhenShown("Continue Button");
    EXPECT_EQ(FilledStars(), 3);
    EXPECT_EQ(Save().saveData.unlockCarProgress, 10);
    EXPECT_EQ(Save().GetIslandLevelSaveData().stars, 3);
    ASSERT_NE(LastFinishLevel(), nullptr);
    EXPECT_EQ(Parameter(*LastFinishLevel(), "result"), "win");

    PressWhenShown("Bonus Collect");
    EXPECT_EQ(Manager().EventCoins(), 30 + starCoins);   // the star coins landed before the bonus step
    RunUntilTheMap();
    EXPECT_EQ(Save().Coins(), bank + 30 + starCoins);
    EXPECT_TRUE(GameVars::inMenu);
    EXPECT_FALSE(Menu().endScreen.canvas.lock()->enabled());

    const auto file = SavedFile();
    EXPECT_EQ(file.coins, bank + 30 + starCoins);
    EXPECT_EQ(file.unlockCarProgress, 10);
    EXPECT_EQ(file.interstitialCounter, 1);
    EXPECT_EQ(file.runs, 1);
    EXPECT_EQ(ShownInterstitials(), 0);
}

TEST_F(EndScreenFlowTest, StarCountsDecideTheResultAndTheUnlock) {
    const struct { int stars; const char* result; } cases[] = {{0, "loss"}, {1, "loss"}, {2, "win"}};
    for (const auto& c : cases) {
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
    const int bonus = End().endMultiplierModal.lock()->adRewardAmount;
    EXPECT_GT(bonus, 0);
    WatchAdvert("CoinMultiplier");
    RunUntilTheMap();
    EXPECT_EQ(Save().Coins(), bank + 10 + bonus);
    EXPECT_EQ(Save().saveData.interstitialCounter, 0);
    EXPECT_EQ(ShownInterstitials(), 1);
}

TEST_F(EndScreenFlowTest, TheGiftBarMovesAndTheAdvertBuysAFurtherStep) {
    const struct { int progress, after; const char* button; int afterAd; } cases[] = {{50, 60, "+30%", 90}, {60, 70, "GET NOW!", -1}};
    for (const auto& c : cases) {
        Save().saveData.unlockCarProgress = c.progress;
        Finish(Rated(0));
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
    EventsTaskList::RegisterTaskComplete(kind);
    const int live = EventsTaskList::listProgress[0].count;
    Finish(Rated(1));
    world.RunFor(4);
    const auto ui = engine::UISnapshot::Take();
    const auto* row = ui.FindVisible("Task 0");
    ASSERT_NE(row, nullptr);
    PressWhenShown("Continue Button");
    world.RunFor(2);
    EXPECT_EQ(SavedFile().taskPageProgress.value_or(std::vector<int>{}).at(0), live);
    PressWhenShown("Bonus Collect");
    RunUntilTheMap();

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
    Manager().InitEventCoins();
    Manager().GetEventCoins(EventCoinType::Pickup, 25);
    const int bank = Save().Coins();
    Menu().GameOver();
    EXPECT_FLOAT_EQ(GameVars::gameSpeed, 0.05f);
    world.RunFor(1.6);   // real time, whatever the game speed
    EXPECT_TRUE(Tappable("Wrecked Continue"));
    world.RunFor(2.8);
    EXPECT_FALSE(Tappable("Wrecked No Thanks"));
    PressWhenShown("Wrecked No Thanks", 0.5);
    const auto* finish = LastFinishLevel();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(Parameter(*finish, "result"), "crashed");
    world.RunFor(1.2);
    EXPECT_EQ(Save().Coins(), bank + 25);
    EXPECT_EQ(Manager().EventCoins(), 0);
    RunUntilTheMap(5);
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
        auto& screen = *static_cast<YouLostScreen*>(Menu().youLostScreen.screen.get());
        if (c.retry) screen.OnRetry();
        else screen.OnExit();
        EXPECT_FALSE(Menu().youLostScreen.canvas.lock()->enabled());
        EXPECT_EQ(GameVars::inMenu, c.inMenu);
        for (int i = 0; i < 300 && (SceneTransition::inTransition || world.ActiveScene() != "Gameplay"); ++i) world.Frame();
        EXPECT_EQ(world.ActiveScene(), "Gameplay") << c.retry;
        OpenTheMap();
    }
}

} // namespace
} // namespace Korvella::Core::testing
