// The ads and analytics services the game reaches.
#include "engine/app/Display.h"
#include "engine/core/Input.h"
#include "engine/platform/AdsService.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace {

// Both events go out through the current service and come back through ReadFile, so writer and
// reader are checked together. The quotes inside the car's name would end a JSON string early
// unless they are escaped on the way out and restored on the way in.
TEST(Analytics, EventsAreWrittenAsJsonLinesWithParametersInOrder) {
    engine::testing::World world;
    engine::AnalyticsService::current().Send({"startLevel", {{"daysPlayed", 3}, {"selectedCar", "Rally \"Blue\""}, {"abGroup", 0}}});
    engine::AnalyticsService::current().Send({"ftue", {{"ftueStep", 0}}});
    auto events = engine::AnalyticsService::ReadFile();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "startLevel");
    ASSERT_EQ(events[0].parameters.size(), 3u);
    EXPECT_EQ(events[0].parameters[0].first, "daysPlayed");
    // std::get throws if the variant holds another type, so this also checks that 3 comes back as
    // an int, not as text or a floating-point value.
    EXPECT_EQ(std::get<int>(events[0].parameters[0].second), 3);
    EXPECT_EQ(std::get<std::string>(events[0].parameters[1].second), "Rally \"Blue\"");
    EXPECT_EQ(events[0].parameters[2].first, "abGroup");
    EXPECT_EQ(events[1].name, "ftue");
}

// Members are destroyed in reverse order: the subscriptions go first, then the list their
// callbacks write to, and the world last.
struct DesktopAdsTest : ::testing::Test {
    engine::testing::World world;
    std::vector<std::string> heard;
    std::vector<engine::Subscription> tokens;
    DesktopAdsTest() {
        // Must come before current(), so that the callbacks are added to the same service the
        // tests reach later, not to one set earlier.
        engine::AdsService::Set(nullptr);
        auto& ads = engine::AdsService::current();
        tokens.push_back(ads.onRewardedOpened.Add([this] { heard.push_back("opened"); }));
        tokens.push_back(ads.onRewardedRewarded.Add([this] { heard.push_back("rewarded"); }));
        tokens.push_back(ads.onRewardedClosed.Add([this] { heard.push_back("closed"); }));
        tokens.push_back(ads.onInterstitialOpened.Add([this] { heard.push_back("interstitial opened"); }));
        tokens.push_back(ads.onInterstitialClosed.Add([this] { heard.push_back("interstitial closed"); }));
    }
};

TEST_F(DesktopAdsTest, HeadlessRewardedAdvertPaysAndClosesOnceItHasRun) {
    world.runtime().AddSystem(engine::Display::OpenOffscreen(90, 160));
    engine::AdsService::current().ShowRewardedVideo("Restore");
    EXPECT_EQ(heard, (std::vector<std::string>{"opened"}));
    // 4.9 s and then 0.2 s more bracket a five-second advert: nothing new may be heard at 4.9 s,
    // and both remaining events must have come by 5.1 s.
    world.RunFor(4.9);
    EXPECT_EQ(heard.size(), 1u);
    world.RunFor(0.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "rewarded", "closed"}));
}

TEST_F(DesktopAdsTest, InterstitialOpensAndClosesWithoutAReward) {
    engine::AdsService::current().ShowInterstitial();
    world.RunFor(5.1);
    // Comparing the whole list also fails on a stray reward or on any event of the rewarded kind.
    EXPECT_EQ(heard, (std::vector<std::string>{"interstitial opened", "interstitial closed"}));
}

} // namespace
