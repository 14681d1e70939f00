// Adverts and analytics: what the game hears from the ads service for each outcome, and the
// events it sends, with their keys in order.
#include "game/core/SceneFlowFixture.h"

#include "game/core/ads/AdManager.h"
#include "game/core/ads/Analytics.h"
#include "game/core/GameVars.h"
#include "game/core/save/SaveSystem.h"

namespace Korvella::Core::testing {
namespace {

// Loads the splash, finds its advert manager and writes what a listener hears into one list, so a
// test can check both the outcome and the order. The scripted service plays the part of the ad
// network: a test asks the manager for an advert, then drives the service's replies by hand.
struct AdsTest : SceneFlowTest {
    AdManager* ads_manager = nullptr;
    std::vector<std::string> heard;
    // Members rather than locals of SetUp, so that they last as long as the test that listens.
    engine::Subscription started, finished;
    void SetUp() override {
        world.LoadScene("Splash");
        ads_manager = AdManager::instance.lock();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(ads_manager, nullptr);
        started = ads_manager->RewardedAdStarted.Add([this] { heard.push_back("started"); });
        finished = ads_manager->RewardedAdFinished.Add([this](bool ok) { heard.push_back(ok ? "finished paid" : "finished unpaid"); });
        world.Frame();
    }
    size_t AdWatchedEvents() const { return KeysOf("adWatched").size(); }
};

TEST_F(AdsTest, StartsTheServiceWithItsThreeAdUnits) {
    EXPECT_EQ(ads.adUnits, (std::vector<std::string>{"rewardedvideo", "interstitial", "banner"}));
    EXPECT_EQ(ads.calls.front(), "Init ") << "the application key is a setting, empty by default";
}

TEST_F(AdsTest, RewardedVideoThatPays) {
    ads_manager->PlayRewarded("Restore");
    ads.Open();
    EXPECT_TRUE(GameVars::adOpen);
    ads.Reward();
    ads.Close();
    // Runs well past the wait for a late reward, to show that the end is not announced a second
    // time.
    world.RunFor(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"started", "finished paid"}));
    EXPECT_FALSE(GameVars::adOpen);
    EXPECT_TRUE(AdManager::rewardedSuccess);
    ASSERT_EQ(AdWatchedEvents(), 1u);
    EXPECT_EQ(KeysOf("adWatched")[0], (std::vector<std::string>{"adType", "placementName", "abGroup", "abCampaignName", "app_version"}));
}

TEST_F(AdsTest, RewardedVideoThatFailsToShow) {
    ads_manager->PlayRewarded("GiftProgress");
    // The end is heard within this call, with no frame run, and without a "started" before it.
    // Listeners cannot count on the two coming in pairs.
    ads.FailToShow();
    EXPECT_EQ(heard, (std::vector<std::string>{"finished unpaid"}));
    EXPECT_FALSE(GameVars::adOpen);
    EXPECT_FALSE(AdManager::rewardedSuccess);
    EXPECT_EQ(AdWatchedEvents(), 0u);
}

TEST_F(AdsTest, RewardedVideoClosedBeforeItsRewardStillEnds) {
    ads_manager->PlayRewarded("CoinMultiplier");
    ads.Open();
    ads.Close();
    EXPECT_TRUE(GameVars::adOpen) << "a late reward may still come";
    // The close without a reward starts a wait of lateRewardGrace. Just past it the advert is
    // given up as unpaid and the open flag falls.
    world.RunFor(AdManager::lateRewardGrace + 0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"started", "finished unpaid"}));
    EXPECT_FALSE(GameVars::adOpen);
    EXPECT_EQ(AdWatchedEvents(), 0u);
}

TEST_F(AdsTest, RewardArrivingJustAfterTheCloseIsPaidOnce) {
    ads_manager->PlayRewarded("Upgrade_Speed");
    ads.Open();
    ads.Close();
    // Three frames are about 0.05 s, well inside the grace, so the reward still belongs to this
    // advert.
    world.Frames(3);
    ads.Reward();
    // Lets the grace run out after the reward has come, so a second, unpaid ending would show up
    // in the list.
    world.RunFor(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"started", "finished paid"}));
    EXPECT_EQ(AdWatchedEvents(), 1u);
}

TEST_F(AdsTest, RewardArrivingAfterTheAdvertEndedIsNotPaid) {
    ads_manager->PlayRewarded("Restore");
    ads.Open();
    ads.Close();
    world.RunFor(1.0);
    // The grace is over and the ending has been announced. The reward must neither add an entry
    // nor turn the success flag on.
    ads.Reward();
    EXPECT_EQ(heard, (std::vector<std::string>{"started", "finished unpaid"}));
    EXPECT_FALSE(AdManager::rewardedSuccess);
}

TEST_F(AdsTest, RewardedVideoThatNeverOpens) {
    ads_manager->PlayRewarded("Restore");
    world.RunFor(2.0);
    // The request alone announces nothing and sets no flag; both wait for the service to report
    // that the advert opened. An advert that never comes therefore cannot leave the game waiting
    // on adOpen.
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(GameVars::adOpen);
}

TEST_F(AdsTest, InterstitialSendsOneEventAndEndsUnpaid) {
    ads_manager->PlayInterstitial();
    ads.OpenInterstitial();
    EXPECT_TRUE(GameVars::adOpen);
    ads.CloseInterstitial();
    // No frame runs between the close and this check: an interstitial has no reward to wait for,
    // so it ends at once.
    EXPECT_EQ(heard, (std::vector<std::string>{"started", "finished unpaid"}));
    ASSERT_EQ(AdWatchedEvents(), 1u);
    // The first parameter is adType, as in the key list of the rewarded test. std::get throws if
    // the value is held as another type, so the type is checked too.
    EXPECT_EQ(std::get<std::string>(events.back().parameters[0].second), "interstitial");
    // Closing one interstitial asks the service for the next.
    EXPECT_EQ(ads.calls.back(), "LoadInterstitial");
}

TEST_F(AdsTest, BannerShowsTwoSecondsAfterItsFirstRequestThenOneEventPerShow) {
    ads_manager->ShowBanner(true);
    // 1.9 s is just short of the two-second delay; the 0.2 s that follow carry it to 2.1.
    world.RunFor(1.9);
    EXPECT_EQ(AdWatchedEvents(), 0u);
    world.RunFor(0.2);
    EXPECT_EQ(AdWatchedEvents(), 1u);
    EXPECT_EQ(ads.calls.back(), "DisplayBanner");
    ads_manager->ShowBanner(false);
    // The delay belongs to the first request. This show counts at once, with no frame run in
    // between.
    ads_manager->ShowBanner(true);
    EXPECT_EQ(AdWatchedEvents(), 2u);
}

TEST_F(SceneFlowTest, AnalyticsEventsCarryTheirKeysInOrder) {
    world.LoadScene("Splash");
    auto* analytics = Analytics::instance.lock();
    ASSERT_NE(analytics, nullptr);
    analytics->LogFTUEStep(1);
    analytics->StartLevel(3);
    analytics->LevelCompleted(3, "loss", 1);
    // A negative amount is a purchase: the event carries the word in "activity" and the amount
    // without its sign, so -250 is sent as 250.
    analytics->IncrementCoins(-250, "Car Select", "Unlock car 2");
    EXPECT_EQ(KeysOf("ftue")[0], (std::vector<std::string>{"ftueStep", "ftueName", "abGroup", "abCampaignName", "app_version"}));
    std::vector<std::string> level{"daysPlayed", "selectedIsland", "selectedLevel", "selectedLevelAttempts", "selectedCar",
                                   "abGroup", "abCampaignName", "total_attempts", "app_version"};
    EXPECT_EQ(KeysOf("startLevel")[0], level);
    // finishLevel repeats the keys of startLevel in the same order, with the result in front and
    // the goals and stars behind, so the list is built from the one above.
    std::vector<std::string> finish{"result"};
    finish.insert(finish.end(), level.begin(), level.end());
    finish.push_back("goals");
    finish.push_back("stars");
    EXPECT_EQ(KeysOf("finishLevel")[0], finish);
    EXPECT_EQ(KeysOf("transactions")[0], (std::vector<std::string>{"activity", "amount", "location", "scene", "levelN", "itemType",
                                                                  "category", "productID", "abGroup", "abCampaignName"}));
    auto& tx = events.back();
    EXPECT_EQ(std::get<std::string>(tx.parameters[0].second), "purchase");
    EXPECT_EQ(std::get<int>(tx.parameters[1].second), 250);
    // The FTUE event is the first in the list, so loading the scene has sent nothing. Its second
    // parameter is ftueName, which is "checkpoint" for step 1.
    EXPECT_EQ(std::get<std::string>(events[0].parameters[1].second), "checkpoint");
    EXPECT_TRUE(log.Contains("FTUE 1"));
    EXPECT_TRUE(log.Contains("Complete Level 3"));
}

TEST_F(SceneFlowTest, CoinChangesWithTheirAnalyticsFlagAreSent) {
    world.LoadScene("Splash");
    auto* save = Save::SaveSystem::instance.lock();
    save->IncrementCoins(1000, "Game Test", "Debug add coins", true);
    // The last argument decides whether the change is reported. These coins come second, so if
    // they were sent the count would be 2 and the last amount 5.
    save->IncrementCoins(5, "Pickup", "", false);
    ASSERT_EQ(KeysOf("transactions").size(), 1u);
    EXPECT_EQ(std::get<int>(events.back().parameters[1].second), 1000);
}

TEST(AnalyticData, OverlayPadsEachNameTo27Characters) {
    AnalyticData d;
    d.daysPlayed = 4;
    d.scene = "Map Scene";
    std::string text = d.Log();
    // The name and its colon take 11 characters and 16 spaces fill them up to 27; the value and
    // the line break make 29.
    EXPECT_EQ(text.substr(0, 29), "daysPlayed:                4\n");
    EXPECT_NE(text.find("scene:                     Map Scene\n"), std::string::npos);
}

} // namespace
} // namespace Korvella::Core::testing
