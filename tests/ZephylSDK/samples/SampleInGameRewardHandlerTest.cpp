// The samples' in-game reward handler on the local test backend: a reward is shown once and
// claimed, a network error retries after 120 s of real time, and the claims left from an
// earlier run go out at start without losing one added while they are on their way.
#include "ZephylSDK/core/records/ZephylInGameRewardDataInternal.h"
#include "ZephylSDK/samples/SampleInGameRewardHandler.h"
#include "ZephylSDK/support/PopupTestKit.h"
#include "ZephylSDK/ui/layouts/ZephylPopupLayouts.h"
#include "ZephylSDK/ui/popups/ZephylInGameRewardPopup.h"
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace QuillfenZephylSDK;

namespace {

std::shared_ptr<ZephylInGameRewardData> Reward(const std::string& campaignId) {
    return std::make_shared<ZephylInGameRewardDataInternal>(ZephylJson{{"campaign_id", campaignId}, {"campaign_name", "Gift"},
                                                                       {"currency", {{"currency_name", "Coins"}}}, {"currency_amount", 5}});
}

class RewardHandler : public zephyl_test::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        std::filesystem::remove(File());
        popup = &ZephylPopupLayouts::BuildInGameRewardPopup(nullptr, false);
    }
    void TearDown() override {
        std::filesystem::remove(File());
        PopupTest::TearDown();
    }
    static std::filesystem::path File() { return engine::Paths::persistentDataPath() / SampleInGameRewardHandler::CacheFileName; }
    SampleInGameRewardHandler& MakeHandler() {
        SampleInGameRewardHandler* made = nullptr;
        engine::GameObject::Instantiate([&](engine::GameObject& o) {
            made = &o.AddComponent<SampleInGameRewardHandler>();
            made->_rewardPopup = popup;
        }, nullptr, "RewardHandler");
        world.Frame();   // Start
        return *made;
    }
    std::vector<std::string> Pending(const SampleInGameRewardHandler& handler, const std::string& user) {
        auto* list = handler.cache().PendingClaimsOf(user);
        return list ? *list : std::vector<std::string>{};
    }
    ZephylInGameRewardPopup* popup = nullptr;
};

TEST_F(RewardHandler, ARewardIsShownOnceAndClaimedAgainAfterANetworkError) {
    auto& handler = MakeHandler();
    sdk->localTestApi()->NetworkErrorProbability = 1;
    handler.NotifyReward(std::string("u1"), Reward("gift"));
    handler.NotifyReward(std::string("u1"), Reward("gift"));
    world.Frame();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(Pending(handler, "u1"), std::vector<std::string>{"gift"});
    popup->Hide();
    world.Frame();   // the second notice of the same campaign is dropped, not shown
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(handler.queuedRewards(), 0u);

    world.RunFor(60.0, 0.5f);
    sdk->localTestApi()->NetworkErrorProbability = 0;
    EXPECT_EQ(Pending(handler, "u1"), std::vector<std::string>{"gift"});
    world.RunFor(62.0, 0.5f);   // the retry after 120 s of real time succeeds
    Until([&] { return Pending(handler, "u1").empty(); });
}

TEST_F(RewardHandler, StartUpClaimsKeepAnIdAddedWhileTheyAreOnTheirWay) {
    {
        std::filesystem::create_directories(File().parent_path());
        std::ofstream file(File());
        file << "uid\tu1\ncid\told-1\ncid\told-2\nuid\tu2\n";
    }
    sdk->localTestApi()->DelaySeconds = 1;
    auto& handler = MakeHandler();   // the start-up claim for u1 is under way now
    sdk->localTestApi()->DelaySeconds = 5;   // the reward's own claim answers well after it
    handler.NotifyReward(std::string("u1"), Reward("new"));
    world.Frame();
    EXPECT_EQ(Pending(handler, "u1"), (std::vector<std::string>{"old-1", "old-2", "new"}));
    Until([&] { return Pending(handler, "u1").size() < 3; });
    EXPECT_EQ(Pending(handler, "u1"), std::vector<std::string>{"new"}) << "the start-up answer takes only the ids it carried";
    std::ifstream file(File());
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "uid\tu1\ncid\tnew\n");
    popup->Hide();
}

} // namespace
