/*
 * Drives the facade through a whole prize flow over loopback: list the campaigns, claim one, then
 * read the history. Canned replies are registered before the facade is built, and after each
 * request the world is pumped until its callback has run. The steps build on each other: the claim
 * takes its user id and campaign from the first answer, and a request sent while another is in
 * flight is answered as busy.
 */
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/support/Pump.h"
#include "ZephylSDK/support/ZephylTestServer.h"
#include "engine/testing/FakePlatform.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using Code = ZephylConnectResponseCode;
using engine::GameObject;

// The facade in its Test environment, pointed at a loopback backend.
TEST(FacadeAgainstServer, APrizeFlowWithTheKeptResults) {
    engine::testing::World world;
    engine::testing::FakePlatform platform;
    engine::testing::LogCapture log;
    zephyl_test::ZephylTestServer server;
    server.Reply("/prize_distribution/acme/campaigns", 200,
                 R"({"response_code":"I_OK","message":"ok","user_id":"u42","data":[{"campaign_id":"c1","campaign_name":"Spring",)"
                 R"("end_date":"2099-01-01 00:00:00","redemption_method":"CODE"}]})");
    server.Reply("/prize_distribution/acme/prize", 200,
                 R"({"response_code":"I_OK","message":"claimed","data":{"campaign_id":"c1","prize_name":"Kite","redemption_code":"AB12"}})");
    server.Reply("/prize_distribution/acme/prize_history", 200,
                 R"({"response_code":"I_OK","data":[{"campaign_id":"c1","prize_name":"Kite"}]})");
    // The settings go in through the callback because the configuration is filled during creation.
    // The facade is then picked up through its static reference.
    GameObject::Instantiate([&](GameObject& root) {
        auto& sdk = root.AddComponent<ZephylConnectInternal>();
        sdk._zephylEnvironment = ZephylEnvironment::Test;
        sdk._gameName = "acme";
        sdk._campaignKeyTest = "staging-key";
        sdk._testBaseUrl = server.BaseUrl();
        sdk._requestAdvertisingId = false;
    }, nullptr, "ZephylConnect");
    auto& sdk = *ZephylConnectInternal::baseInstance.get();

    bool listed = false;
    ZephylText user;
    sdk.RequestCampaigns(std::string("u1"), [&](auto& campaigns, auto& userId, Code code, auto&) {
        // The flag comes before the checks because a failed ASSERT leaves only the lambda; the
        // wait below still ends.
        listed = true;
        user = userId;
        EXPECT_EQ(code, Code::IOk);
        ASSERT_TRUE(campaigns);
        EXPECT_EQ(campaigns->at(0)->campaignName(), "Spring");
    }, std::string("DE"));
    bool busy = false;
    // Sent while the first request is in flight, so the busy answer arrives inside this call,
    // before any pumping.
    sdk.RequestCampaigns(std::string("u1"), [&](auto& campaigns, auto&, Code code, auto&) {
        busy = true;
        EXPECT_EQ(code, Code::EBusyTryAgain);
        EXPECT_FALSE(campaigns);   // nothing kept yet
    });
    EXPECT_TRUE(busy);
    ASSERT_TRUE(zephyl_test::PumpUntil(world, [&] { return listed; }));
    // Asked as u1, answered as u42: the id from the answer wins, and the later calls use it.
    EXPECT_EQ(user, "u42");
    const auto first = server.Requests().at(0);
    EXPECT_NE(first.body.find(R"("key":"staging-key")"), std::string::npos);
    EXPECT_NE(first.body.find(R"("country":"DE")"), std::string::npos);   // the first request's own override
    EXPECT_EQ(sdk.Config()->CountryOverride, "");                       // the refused one cleared it again

    std::shared_ptr<ZephylCampaignReward> reward;
    sdk.ClaimCampaignPrize(*user, (*sdk._currentCampaigns)[0], [&](auto& r, Code code, auto& message) {
        EXPECT_EQ(code, Code::IOk);
        EXPECT_EQ(message, "claimed");
        reward = r;
    });
    // The reward doubles as the done flag, so a claim answered without one fails here as a
    // timeout.
    ASSERT_TRUE(zephyl_test::PumpUntil(world, [&] { return reward != nullptr; }));
    EXPECT_EQ(reward->redemptionCode(), "AB12");
    EXPECT_FALSE(sdk._currentCampaigns);

    bool history = false;
    sdk.RequestCampaignHistory(*user, [&](auto& h, Code code, auto&) {
        history = true;
        EXPECT_EQ(code, Code::IOk);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->at(0)->prizeName(), "Kite");
    });
    ASSERT_TRUE(zephyl_test::PumpUntil(world, [&] { return history; }));
    // Three, not four: the refused request never reached the server.
    EXPECT_EQ(server.RequestCount(), 3u);
    EXPECT_FALSE(log.Contains("staging-key"));
    GameObject::DestroyImmediate(&sdk.gameObject());
}
