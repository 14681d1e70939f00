/*
 * Checks the request side of ZephylServerAPI without sending anything: the JSON body of each
 * operation tried here, the URLs and the constructor's argument checks. Bodies are compared as
 * dumped text, so key order, explicit nulls and left-out keys all count. An expected body is the
 * operation's own keys followed by one shared tail. The fixture's client and the tests hold the
 * same config object, and some tests change it after the client is built and expect the next call
 * to follow.
 */
#include "ZephylSDK/core/records/ZephylCampaignInternal.h"
#include "ZephylSDK/core/records/ZephylCampaignRewardInternal.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/server/ZephylServerAPI.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;

namespace {

// The tail of the expected bodies. It has no opening brace: a case supplies the brace and its own
// keys with a trailing comma, or just "{" when it has none, so that the two parts join into one
// object. The key "K1" comes from the constructor argument, while language, model and platform
// come from the fixture's config.
const std::string kCommon =
    R"("language":"de","sdk_version":"korvella-4.7.0","key":"K1","model":"Pixel 7","platform":"android",)"
    R"("game_engine":"Korvella 0.1","render_pipeline":"SDLRenderer"})";

struct BodyFixture : ::testing::Test {
    // Must stay declared above api: members are initialised in declaration order, and api's
    // initialiser reads this pointer.
    std::shared_ptr<ZephylConnectConfig> config = [] {
        auto c = std::make_shared<ZephylConnectConfig>();
        c->GameName = "acme";
        c->Language = "de";
        c->DeviceModel = "Pixel 7";
        c->DevicePlatform = "android";
        return c;
    }();
    ZephylServerAPI api{config, std::string("K1"), std::string("https://backend.test")};
    std::shared_ptr<ZephylCampaign> campaign =
        std::make_shared<ZephylCampaignInternal>(ZephylJson::parse(R"({"campaign_id":"c7"})"));
};

} // namespace

TEST_F(BodyFixture, EveryOperationsBodyInKeyOrder) {
    using Events = ZephylImpressionEventList;
    // Full event: one screen-time pair, which has to come out as an object with start_timestamp
    // and end_timestamp.
    auto event = std::make_shared<ZephylInGameAdImpressionEvent>("e1", "s1", "tex", "surf", "Canvas/Ad", "c1", "https://img", std::nullopt);
    event->LoadCount = 3;
    event->ScreenTimes = {{1714566645000, 1714566647500}};
    // Sparse event. Its empty session id drops the session_id key, yet the empty surface id is
    // still written as "". The untouched load count and screen times appear as 0 and [].
    auto bare = std::make_shared<ZephylInGameAdImpressionEvent>("e2", "", "tex", "", "Ad", "c1", "https://img", std::nullopt);
    auto reward = std::make_shared<ZephylCampaignRewardInternal>(campaign, ZephylJson::parse(R"({"campaign_id":"c7"})"));

    struct Case { const char* name; ZephylJson body; std::string own; };
    // A missing user is not handled alike everywhere. The claim and history bodies keep the key
    // and write null or "" as given, whereas clear, campaigns, campaign and ads drop it. A null
    // list or filter turns into []. user_reset is the string "true", but generate_code is a real
    // boolean. The null entry between the two impression events is skipped.
    std::vector<Case> cases{
        {"claim", api.CreateClaimCampaignPrizeJSON(std::string("u1"), campaign.get()), R"({"user_id":"u1","campaign_id":"c7",)"},
        {"claim without campaign", api.CreateClaimCampaignPrizeJSON(std::nullopt, nullptr), R"({"user_id":null,"campaign_id":null,)"},
        {"in-game rewards", api.CreateClaimInGameRewardJSON(std::string("u1"), std::vector<std::string>{"a", "b"}),
         R"({"user_id":"u1","campaign_ids":["a","b"],)"},
        {"in-game rewards, null list", api.CreateClaimInGameRewardJSON(std::string(""), std::nullopt), R"({"user_id":"","campaign_ids":[],)"},
        {"clear", api.CreateClearRewardsJSON(std::string("u1")), R"({"user_id":"u1","user_reset":"true",)"},
        {"clear, no user", api.CreateClearRewardsJSON(std::string("")), R"({"user_reset":"true",)"},
        {"showcase", api.CreateRequestCampaignShowcaseJSON(), "{"},
        {"campaigns", api.CreateRequestCampaignsJSON(std::string("u1")), R"({"user_id":"u1",)"},
        {"campaigns, no user", api.CreateRequestCampaignsJSON(std::nullopt), "{"},
        {"campaign", api.CreateRequestCampaignJSON(std::string("")), "{"},
        {"history", api.CreateRequestCampaignHistoryJSON(std::string("")), R"({"user_id":"",)"},
        {"history, null user", api.CreateRequestCampaignHistoryJSON(std::nullopt), R"({"user_id":null,)"},
        {"email", api.CreateRequestRedemptionEmailJSON(std::string("u1"), std::string("c7"), std::string("a\"b@c.de")),
         R"({"user_id":"u1","campaign_id":"c7","email":"a\"b@c.de",)"},
        {"qr", api.CreateRequestQRCodeJSON(std::string("u1"), reward.get(), true), R"({"user_id":"u1","campaign_id":"c7","generate_code":true,)"},
        {"qr without reward", api.CreateRequestQRCodeJSON(std::string("u1"), nullptr, false),
         R"({"user_id":"u1","campaign_id":null,"generate_code":false,)"},
        {"notifications", api.CreateRequestNotificationsJSON(std::string("u1"), std::vector{ZephylNotificationType::IN_GAME_REWARD}),
         R"({"user_id":"u1","notification_types":["IN_GAME_REWARD"],)"},
        {"notifications, null filter", api.CreateRequestNotificationsJSON(std::string("u1"), std::nullopt),
         R"({"user_id":"u1","notification_types":[],)"},
        {"refresh", api.CreateRefreshRedemptionsJSON(std::string("u1")), R"({"user_id":"u1",)"},
        {"ads", api.CreateRequestInGameAdsJSON(std::string("u1"), std::vector<std::string>{"t1", "t2"}),
         R"({"user_id":"u1","texture_ids":["t1","t2"],)"},
        {"ads, no user or filter", api.CreateRequestInGameAdsJSON(std::string(""), std::nullopt), R"({"texture_ids":[],)"},
        {"impressions", api.CreateSendInGameAdImpressionEventsJSON(std::string("u1"), Events{event, nullptr, bare}),
         R"({"user_id":"u1","events":[{"event_id":"e1","session_id":"s1","texture_id":"tex","surface_id":"surf",)"
         R"("game_object_name":"Canvas/Ad","campaign_id":"c1","asset_image":"https://img","load_count":3,)"
         R"("screen_times":[{"start_timestamp":1714566645000,"end_timestamp":1714566647500}]},)"
         R"({"event_id":"e2","texture_id":"tex","surface_id":"","game_object_name":"Ad","campaign_id":"c1",)"
         R"("asset_image":"https://img","load_count":0,"screen_times":[]}],)"},
    };
    // Text comparison fails on a changed key order, which comparing parsed trees could let
    // through.
    for (auto& c : cases) EXPECT_EQ(c.body.dump(), c.own + kCommon) << c.name;
}

// Blank means empty or made only of spaces and tabs. A value that is not blank is sent untrimmed,
// so " AT " keeps both spaces.
TEST_F(BodyFixture, CountryAndAdvertisingIdOnlyWhenNotBlank) {
    struct Case { std::string country, advertisingId, adsBody; };
    for (auto& c : {Case{"   ", " \t", R"({"texture_ids":[],)"}, Case{"AT", "", R"({"texture_ids":[],"country":"AT",)"},
                    Case{"", "ad-9", R"({"texture_ids":[],"advertising_id":"ad-9",)"},
                    Case{" AT ", "ad-9", R"({"texture_ids":[],"country":" AT ","advertising_id":"ad-9",)"}}) {
        // The client already exists here, so these assignments count only because it reads the
        // shared config when a body is built.
        config->CountryOverride = c.country;
        config->AdvertisingId = c.advertisingId;
        EXPECT_EQ(api.CreateRequestInGameAdsJSON(std::nullopt, std::nullopt).dump(), c.adsBody + kCommon);
        // For "   " nothing is found and the key must be absent; for " AT " the search stops at
        // index 1 and the key must be present.
        bool hasCountry = c.country.find_first_not_of(" \t") != std::string::npos;
        EXPECT_EQ(api.CreateRequestCampaignShowcaseJSON().contains("country"), hasCountry);
        EXPECT_EQ(api.CreateRequestCampaignsJSON(std::string("u")).contains("country"), hasCountry);
        // Holds for the "ad-9" cases too: the advertising id goes into the ads body but not into
        // this one.
        EXPECT_FALSE(api.CreateRequestCampaignsJSON(std::string("u")).contains("advertising_id"));
    }
}

TEST_F(BodyFixture, UrlsPutTheGameNameIntoItsPaths) {
    EXPECT_EQ(api.GetGameURL(ZephylServerAPI::Paths::RequestCampaigns), "https://backend.test/prize_distribution/acme/campaigns");
    EXPECT_EQ(api.GetURL(ZephylServerAPI::Paths::RequestQRCode), "https://backend.test/prize_redemption/redemption_qr_code");
    config->GameName = "my game/2";   // not escaped: used character for character
    EXPECT_EQ(api.GetGameURL(ZephylServerAPI::Paths::ClaimCampaignPrize), "https://backend.test/prize_distribution/my game/2/prize");
}

// Each case supplies one argument more than the last, so the reported name also fixes the order of
// the checks: config, apiKey, baseUrl.
TEST(ZephylServerAPI, ConstructionNeedsEveryArgument) {
    auto config = std::make_shared<ZephylConnectConfig>();
    struct Case { std::shared_ptr<ZephylConnectConfig> config; ZephylText key, url; const char* param; };
    for (auto& c : {Case{nullptr, std::nullopt, std::nullopt, "config"}, Case{config, std::nullopt, std::nullopt, "apiKey"},
                    Case{config, std::string(""), std::nullopt, "baseUrl"}}) {
        try {
            ZephylServerAPI api(c.config, c.key, c.url);
            ADD_FAILURE() << c.param;
        } catch (const ZephylArgumentNullError& e) {
            EXPECT_EQ(e.paramName, c.param);
        }
    }
    // Only null is refused; empty strings count as given.
    ZephylServerAPI ok(config, std::string(""), std::string(""));
    EXPECT_FALSE(ok.SingleRequestOngoing());
    EXPECT_THROW(ZephylServerAPI::RequestScope(nullptr), ZephylArgumentNullError);
    {
        // The scope marks the client busy for as long as it lives, so the inner block's end is
        // what clears the flag.
        ZephylServerAPI::RequestScope scope(&ok);
        EXPECT_TRUE(ok.SingleRequestOngoing());
    }
    EXPECT_FALSE(ok.SingleRequestOngoing());
}
