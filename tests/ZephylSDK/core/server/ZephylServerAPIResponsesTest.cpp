/*
 * Tests how backend answers become typed responses. The first half feeds literal bodies to the
 * parsers: ZephylServerAPIResponse reads code, message and JSON tree, then an operation's own
 * parser builds Data from them. The second half sends real requests to a loopback server and pumps
 * the test world until the callback has run. It also covers the gate that admits one single
 * request at a time per client, and what may appear in the log.
 */
#include "ZephylSDK/core/records/ZephylCampaignInternal.h"
#include "ZephylSDK/core/server/ZephylServerAPI.h"
#include "ZephylSDK/core/server/ZephylServerAPIResponse.h"
#include "ZephylSDK/core/web/ZephylWeb.h"
#include "ZephylSDK/support/Pump.h"
#include "ZephylSDK/support/ZephylTestServer.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using Code = ZephylConnectResponseCode;
using zephyl_test::PumpUntil;
using zephyl_test::ZephylTestServer;

// A code may arrive as a name, a number or a number in a string. Known names match in either case,
// and "IOK" matches without its underscore. For unknown names the case matters: "i_something_new"
// gives IUnknown, but "I_SOMETHING_NEW" gives EUnknown.
TEST(ZephylServerAPIResponse, ResponseCodeByNameAndNumber) {
    struct Case { const char* json; Code code; };
    // Integers without a special rule are kept as they are, so 1015 and "-7" survive as raw enum
    // values. A fraction is not rounded: 1000.5 becomes EUnknown rather than IOk. "99999999999"
    // exceeds the 32-bit maximum of 2147483647 and also ends as EUnknown.
    for (auto c : {Case{R"("I_OK")", Code::IOk}, Case{R"("i_ok")", Code::IOk}, Case{R"("IOK")", Code::IOk}, Case{R"("1000")", Code::IOk},
                   Case{"1000", Code::IOk}, Case{"1002", Code::INoCampaigns}, Case{R"("E_INVALID_API_KEY")", Code::EInvalidApiKey},
                   Case{R"("e_busy_try_again")", Code::EBusyTryAgain}, Case{"1015", Code(1015)}, Case{R"("-7")", Code(-7)},
                   Case{R"("+1001")", Code::IUserDoesNotExist}, Case{R"("i_something_new")", Code::IUnknown},
                   Case{R"("I_SOMETHING_NEW")", Code::EUnknown}, Case{R"("x")", Code::EUnknown}, Case{R"("  ")", Code::EUnknown},
                   Case{R"("")", Code::EUnknown}, Case{"null", Code::EUnknown}, Case{"{}", Code::EUnknown}, Case{"[1000]", Code::EUnknown},
                   Case{"1000.5", Code::EUnknown}, Case{"true", Code::EUnknown}, Case{R"("99999999999")", Code::EUnknown}}) {
        auto node = ZephylJson::parse(c.json);
        EXPECT_EQ(ZephylServerAPIResponse::ParseResponseCode(&node), c.code) << c.json;
    }
    // A null pointer means there was no node at all, unlike the JSON null above; both give the
    // same code.
    EXPECT_EQ(ZephylServerAPIResponse::ParseResponseCode(nullptr), Code::EUnknown);
    EXPECT_FALSE(ZephylConnectResponseCodeExtensions::IsErrorResponseCode(Code(1015)));
}

// Message has three states. It is "" when there was nothing to read (an empty, blank or unparsable
// body, or a bare null), nullopt when the JSON parsed but held no message, and otherwise the text.
// Json is set whenever parsing succeeded, even for a bare null, so a tree does not imply an
// object.
TEST(ZephylServerAPIResponse, EnvelopeOfGoodAndBrokenBodies) {
    engine::testing::LogCapture log;
    struct Case { std::string body; Code code; ZephylText message; bool tree; };
    for (auto& c : {Case{"", Code::EUnknown, "", false}, Case{" \n ", Code::EUnknown, "", false},
                    Case{R"({"response_code":"I_OK","data":[)", Code::EUnknown, "", false},   // truncated
                    Case{"<html>Bad Gateway</html>", Code::EUnknown, "", false}, Case{"null", Code::EUnknown, "", true},
                    Case{R"({"response_code":"I_OK"})", Code::IOk, std::nullopt, true},
                    Case{R"({"response_code":1004,"message":"no such game"})", Code::EInvalidGame, "no such game", true},
                    Case{R"([1,2])", Code::EUnknown, std::nullopt, true}, Case{R"("I_OK")", Code::EUnknown, std::nullopt, true}}) {
        ZephylServerAPIResponse r(c.body);
        EXPECT_EQ(r.ResponseCode, c.code) << c.body;
        EXPECT_EQ(r.Message, c.message) << c.body;
        EXPECT_EQ(r.Json.has_value(), c.tree) << c.body;
    }
    // Four cases end without a tree, but the empty and the blank body are not logged as
    // exceptions.
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 2u);   // the two unparsable bodies
    // The typed response turns the absent message into the literal text "<null>", which is what
    // callbacks receive later on.
    auto common = ZephylServerAPIResponse::PopulateCommonAPIResponseInfo<bool>(ZephylServerAPIResponse(R"({"response_code":"I_OK"})"));
    EXPECT_EQ(common.Message, "<null>");
}

TEST(ZephylServerAPIResponse, PerOperationData) {
    engine::testing::LogCapture log;
    using S = ZephylServerAPI;
    auto R = [](const char* body) { return ZephylServerAPIResponse(body); };

    // An empty list is still a result: Data exists, with no campaigns and no user id.
    auto campaigns = S::ParseCampaigns(R(R"({"response_code":"I_OK","data":[]})"));
    EXPECT_EQ(campaigns.ResponseCode, Code::IOk);
    ASSERT_TRUE(campaigns.Data);
    EXPECT_TRUE(campaigns.Data->Campaigns.empty());
    EXPECT_EQ(campaigns.Data->UserId, std::nullopt);
    EXPECT_EQ(campaigns.Message, "<null>");

    // Here data is an object, and its values are read like array elements. Entry "b" has a reward
    // that cannot be built, so it alone is dropped and logged once, leaving "1" and "3" in their
    // order. The code I_NO_CAMPAIGNS does not stop the data from being read.
    auto three = S::ParseCampaigns(R(R"({"response_code":"I_NO_CAMPAIGNS","user_id":"u9","data":{"a":{"campaign_id":"1"},
        "b":{"campaign_id":"2","in_game_reward":{"currency_amount":5}},"c":{"campaign_id":"3"}}})"));
    EXPECT_EQ(three.ResponseCode, Code::INoCampaigns);
    ASSERT_EQ(three.Data->Campaigns.size(), 2u);
    EXPECT_EQ(three.Data->Campaigns[0]->id(), "1");
    EXPECT_EQ(three.Data->Campaigns[1]->id(), "3");
    EXPECT_EQ(three.Data->UserId, "u9");
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
    // With this error code Data stays null, although the body carries an entry.
    EXPECT_EQ(S::ParseCampaigns(R(R"({"response_code":"E_INVALID_GAME","data":[{}]})")).Data, nullptr);

    auto one = S::ParseCampaign(R(R"({"response_code":"I_OK","user_id":"u1","data":{"campaign_id":"x"}})"));
    EXPECT_EQ(one.Data->Campaign->id(), "x");
    // The result object exists even when its campaign could not be built, so callers have to check
    // Data and Data->Campaign separately.
    auto badOne = S::ParseCampaign(R(R"({"response_code":"I_OK","data":{"in_game_reward":{"currency_amount":1}}})"));
    ASSERT_TRUE(badOne.Data);
    EXPECT_EQ(badOne.Data->Campaign, nullptr);
    EXPECT_EQ(S::ParseCampaign(R(R"({"response_code":"I_NO_CAMPAIGNS","data":{}})")).Data->Campaign, nullptr);

    // Without a data key the history is an empty list, not an absent one.
    auto history = S::ParseCampaignHistory(R(R"({"response_code":"I_USER_DOES_NOT_EXIST"})"));
    ASSERT_TRUE(history.Data.has_value());
    EXPECT_TRUE(history.Data->empty());
    // The showcase is stricter than the campaign list: under I_NO_CAMPAIGNS its data is ignored
    // and no list is set.
    EXPECT_FALSE(S::ParseCampaignShowcase(R(R"({"response_code":"I_NO_CAMPAIGNS","data":[{}]})")).Data.has_value());
    auto showcase = S::ParseCampaignShowcase(R(R"({"response_code":"I_OK","data":[{"campaign_id":"s"},null,{"campaign_id":"t"}]})"));
    ASSERT_EQ(showcase.Data->size(), 3u);   // a null child reads as an entry with nothing set
    // A string has no children to read, so the list is present but empty.
    EXPECT_EQ(S::ParseCampaignShowcase(R(R"({"response_code":"I_OK","data":"plain"})")).Data->size(), 0u);

    auto notes = S::ParseNotifications(R(R"({"response_code":"I_OK","data":[{"notification_id":"n","notification_type":"UNKNOWN"},null]})"));
    ASSERT_EQ(notes.Data->size(), 1u);   // the null child fails its parser and is skipped

    // The second argument decides whether the image is read at all: the same body gives the code
    // with true and nullopt with false.
    EXPECT_EQ(S::ParseQRCode(R(R"({"response_code":"I_OK","data":{"png_code":"iVBOR"}})"), true).Data, "iVBOR");
    EXPECT_EQ(S::ParseQRCode(R(R"({"response_code":"I_OK","data":{"png_code":"iVBOR"}})"), false).Data, std::nullopt);
    EXPECT_EQ(S::ParseQRCode(R(R"({"response_code":"I_OK","data":{}})"), true).Data, std::nullopt);

    // An I_ code alone is not success: I_NO_CAMPAIGNS gives false.
    EXPECT_TRUE(S::ParseSuccess(R(R"({"response_code":"I_OK"})")).Data);
    EXPECT_FALSE(S::ParseSuccess(R(R"({"response_code":"I_NO_CAMPAIGNS"})")).Data);

    auto campaign = std::make_shared<ZephylCampaignInternal>(ZephylJson::parse(R"({"campaign_id":"c"})"));
    auto reward = S::ParseClaimCampaignPrize(R(R"({"response_code":"I_OK","data":{"campaign_id":"c","prize_name":"Mug"}})"), campaign);
    ASSERT_TRUE(reward.Data);
    EXPECT_EQ(reward.Data->prizeName(), "Mug");
    // The reward must hold the very campaign pointer passed in, not one rebuilt from the
    // response's campaign_id.
    EXPECT_EQ(reward.Data->campaign(), campaign);
    EXPECT_EQ(S::ParseClaimCampaignPrize(R(R"({"response_code":"I_OK","data":{}})"), campaign).Data, nullptr);
}

// Defaults apply to the block as a whole. If ad_settings is missing or null, the result is area
// 0.03, distance 100 switched off and angle 55 switched on. Once the block exists, a missing key
// gives 0 instead, and a missing distance or angle is switched off.
TEST(ZephylServerAPIResponse, InGameAdSettings) {
    engine::testing::LogCapture log;
    // A null logged means that the case must leave the log empty.
    struct Case { const char* settings; double area; bool distOn; float dist; bool angleOn; float angle; const char* logged; };
    // Thresholds may be numbers or strings. The presence of the key switches a limit on, even if
    // its value cannot be read: "1,5" is not taken as 1.5 but gives an enabled distance of 0 and a
    // log line.
    for (auto& c : {Case{"", 0.03, false, 100, true, 55, "Response is missing ad_settings. Using defaults from SDK."},
                    Case{R"(,"ad_settings":null)", 0.03, false, 100, true, 55, "Response is missing ad_settings."},
                    Case{R"(,"ad_settings":{"min_screen_area":0.05})", 0.05, false, 0, false, 0, nullptr},
                    Case{R"(,"ad_settings":{"min_screen_area":"0.1","max_distance":"12.5","max_angle":30})", 0.1, true, 12.5f, true, 30, nullptr},
                    Case{R"(,"ad_settings":{"max_angle":"abc"})", 0, false, 0, true, 0, R"(Invalid threshold: "abc" - Defaulting to 0.)"},
                    Case{R"(,"ad_settings":{"max_distance":"1,5"})", 0, true, 0, false, 0, R"(Invalid threshold: "1,5" - Defaulting to 0.)"}}) {
        // Without this, a line from an earlier case could satisfy Contains or break the check for
        // an empty log.
        log.lines.clear();
        // Each settings fragment brings its own leading comma, so the empty one still leaves valid
        // JSON.
        std::string body = std::string(R"({"response_code":"I_OK","session_id":"S","data":[{"texture_id":"t"}])") + c.settings + "}";
        auto r = ZephylServerAPI::ParseInGameAds(ZephylServerAPIResponse(body), ZephylInGameAdType::Server);
        ASSERT_TRUE(r.Data) << body;
        EXPECT_DOUBLE_EQ(r.Data->ScreenTimeImpressionMinScreenArea, c.area) << body;
        EXPECT_EQ(r.Data->ScreenTimeImpressionMaxDistanceEnabled, c.distOn) << body;
        EXPECT_FLOAT_EQ(r.Data->ScreenTimeImpressionMaxDistance, c.dist) << body;
        EXPECT_EQ(r.Data->ScreenTimeImpressionMaxAngleEnabled, c.angleOn) << body;
        EXPECT_FLOAT_EQ(r.Data->ScreenTimeImpressionMaxAngle, c.angle) << body;
        EXPECT_EQ(r.Data->SessionId, "S");
        ASSERT_EQ(r.Data->TextureInfos.size(), 1u);
        if (c.logged) { EXPECT_TRUE(log.Contains(c.logged)) << body; }
        else EXPECT_TRUE(log.lines.empty()) << body;
    }
    log.lines.clear();
    // A missing session id is logged, but the rest of the result is still built.
    auto noSession = ZephylServerAPI::ParseInGameAds(ZephylServerAPIResponse(R"({"response_code":"I_OK","ad_settings":{}})"),
                                                     ZephylInGameAdType::Server);
    EXPECT_EQ(noSession.Data->SessionId, std::nullopt);
    EXPECT_TRUE(log.Contains("Response is missing session_id."));
}

// Against the loopback backend ------------------------------------------------------------

namespace {

// Order matters among the members: api takes config and the server's URL in its initialiser, so
// both must be declared before it. Destruction runs in reverse, which ends the client before the
// server it talks to.
class ServerFixture : public ::testing::Test {
protected:
    // Runs after api has been built. The values still reach it because both sides share the config
    // object; the "acme" in the request paths depends on that.
    ServerFixture() {
        config->GameName = "acme";
        config->Language = "en";
    }

    // Records how often a callback ran and what it received. The callback captures this, so an
    // Outcome must outlive its request and must not be moved in the meantime.
    template <class T> struct Outcome {
        int calls = 0;
        // Empty until the callback has run; dereference it only after Await or a check of calls.
        std::optional<ZephylAPIResponse<T>> response;
        ZephylAPICallback<T> Callback() {
            return [this](ZephylAPIResponse<T> r) {
                ++calls;
                response.emplace(std::move(r));
            };
        }
    };
    // Pumps until the answer is there, then runs one more frame so that a second call of the
    // callback would show up in the count. It can also be used on an answer that has already
    // arrived. A failed ASSERT_TRUE returns from this helper only, not from the test.
    template <class T> void Await(Outcome<T>& o) {
        ASSERT_TRUE(PumpUntil(world, [&] { return o.calls > 0; }));
        world.Frame();
        EXPECT_EQ(o.calls, 1);
    }

    engine::testing::World world;
    engine::testing::LogCapture log;
    ZephylTestServer server;
    std::shared_ptr<ZephylConnectConfig> config = std::make_shared<ZephylConnectConfig>();
    ZephylServerAPI api{config, std::string("secret-api-key"), server.BaseUrl()};
};

} // namespace

TEST_F(ServerFixture, RequestCampaignsPostsItsBodyAndReadsTheAnswer) {
    // The answer names user u42 while the request is sent for u1, so the check on UserId proves
    // that the value is taken from the response.
    server.Reply("/prize_distribution/acme/campaigns", 200,
                 R"({"response_code":"I_OK","message":"ok","user_id":"u42","data":[{"campaign_id":"c1","campaign_name":"Spring"}]})");
    Outcome<std::shared_ptr<ZephylAPIRequestCampaignsResult>> o;
    api.RequestCampaigns(std::string("u1"), o.Callback());
    // The gate closes inside the call itself, before anything is pumped.
    EXPECT_TRUE(api.SingleRequestOngoing());
    Await(o);
    EXPECT_FALSE(api.SingleRequestOngoing());
    EXPECT_EQ(o.response->ResponseCode, Code::IOk);
    EXPECT_EQ(o.response->Message, "ok");
    EXPECT_EQ(o.response->Data->UserId, "u42");
    ASSERT_EQ(o.response->Data->Campaigns.size(), 1u);
    EXPECT_EQ(o.response->Data->Campaigns[0]->campaignName(), "Spring");
    auto req = server.Requests().at(0);
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.path, "/prize_distribution/acme/campaigns");
    // Searching backwards from position 0 can match only there, which makes this a starts-with
    // check; later keys are not compared.
    EXPECT_EQ(req.body.rfind(R"({"user_id":"u1","language":"en","sdk_version":"korvella-4.7.0","key":"secret-api-key",)", 0), 0u);
}

// The body decides, not the HTTP status: a 404 with a readable body yields that body's code and
// message, while a 200 with truncated JSON ends just like the 502 page, as EUnknown with an empty
// message.
TEST_F(ServerFixture, HttpErrorsReadTheirBodysCode) {
    struct Case { int status; std::string body; Code code; std::string message; };
    for (auto& c : {Case{404, R"({"response_code":"E_INVALID_GAME","message":"unknown game"})", Code::EInvalidGame, "unknown game"},
                    Case{404, "", Code::EUnknown, ""},
                    Case{500, R"({"response_code":"E_SERVICE_UNAVAILABLE"})", Code::EServiceUnavailable, "<null>"},
                    Case{502, "<html>Bad Gateway</html>", Code::EUnknown, ""},
                    Case{200, R"({"response_code":"I_OK","data":[{"campaign_id")", Code::EUnknown, ""}}) {
        // Server, client and outcome are new for each case and die with it, so the answer has to
        // be awaited within the same turn.
        ZephylTestServer s;
        s.Reply("/prize_distribution/acme/prize_history", c.status, c.body);
        ZephylServerAPI client(config, std::string("k"), s.BaseUrl());
        Outcome<ZephylOptionalList<ZephylCampaignHistory>> o;
        client.RequestCampaignHistory(std::string("u"), o.Callback());
        Await(o);
        EXPECT_EQ(o.response->ResponseCode, c.code) << c.body;
        EXPECT_EQ(o.response->Message, c.message) << c.body;
        // ENetworkError is kept apart from answers that arrived but were bad.
        EXPECT_NE(o.response->ResponseCode, Code::ENetworkError);
    }
    EXPECT_TRUE(log.Contains("ZephylServerAPI: RequestCampaignHistory failed: unknown game"));
}

TEST_F(ServerFixture, NetworkFailureIsANetworkError) {
    int port;
    {
        // Started only to obtain a port number. It is destroyed at the end of the block, so the
        // request below goes to a port its server has left.
        ZephylTestServer gone;
        port = gone.port();
    }
    ZephylServerAPI client(config, std::string("k"), "http://127.0.0.1:" + std::to_string(port));
    Outcome<bool> o;
    client.RefreshRedemptions(std::string("u"), o.Callback());
    Await(o);
    EXPECT_EQ(o.response->ResponseCode, Code::ENetworkError);
    EXPECT_EQ(o.response->Message, "RefreshRedemptions failed due to a network error.");
    EXPECT_FALSE(o.response->Data);
    EXPECT_TRUE(log.Contains("ZephylServerAPI: RefreshRedemptions failed due to a network error. "));
    EXPECT_FALSE(client.SingleRequestOngoing());
}

// Only a second gated request is refused. The ads and in-game reward requests pass while the
// campaign request still holds the gate.
TEST_F(ServerFixture, BusyGateRefusesASecondSingleRequestOnly) {
    // The 200 ms delay keeps the first request open while the other calls are made; an instant
    // answer would leave the overlap to chance.
    server.On("/prize_distribution/acme/campaigns", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res.set_content(R"({"response_code":"I_OK","data":[]})", "application/json");
    });
    server.Reply("/ad_distribution/in_game_ads", 200, R"({"response_code":"I_OK","session_id":"s","ad_settings":{},"data":[]})");
    server.Reply("/prize_distribution/acme/in_game_rewards", 200, R"({"response_code":"I_OK"})");

    Outcome<std::shared_ptr<ZephylAPIRequestCampaignsResult>> first, second, third;
    Outcome<std::shared_ptr<ZephylAPIRequestInGameAdsResult>> ads;
    Outcome<bool> rewards;
    // All four calls are made without pumping in between, and first must come before second
    // because it is the one that closes the gate.
    api.RequestCampaigns(std::string("u"), first.Callback());
    api.RequestCampaigns(std::string("u"), second.Callback());
    api.RequestInGameAds(std::string("u"), ZephylInGameAdType::Server, std::nullopt, ads.Callback());
    api.ClaimInGameRewards(std::string("u"), std::vector<std::string>{"c"}, rewards.Callback());

    ASSERT_EQ(second.calls, 1);   // refused at once, without a request
    EXPECT_EQ(second.response->ResponseCode, Code::EBusyTryAgain);
    EXPECT_EQ(second.response->Message, "Cannot perform RequestCampaigns. Another request in progress. Try again later.");
    EXPECT_EQ(second.response->Data, nullptr);
    EXPECT_TRUE(log.Contains("ZephylServerAPI: Cannot perform RequestCampaigns. Another request in progress. Try again later."));

    Await(ads);
    Await(rewards);
    EXPECT_EQ(ads.response->ResponseCode, Code::IOk);
    EXPECT_TRUE(rewards.response->Data);
    Await(first);
    EXPECT_EQ(first.response->ResponseCode, Code::IOk);

    // Once first has been answered the gate is open again, so the same operation is accepted.
    api.RequestCampaigns(std::string("u"), third.Callback());
    Await(third);
    EXPECT_EQ(third.response->ResponseCode, Code::IOk);
    // Each comparison adds 1 or 0. The two posts are first and third, which shows that second
    // never reached the server. The count has to come before the requests below, which post to the
    // same path.
    size_t campaignPosts = 0;
    for (auto& r : server.Requests()) campaignPosts += r.path == "/prize_distribution/acme/campaigns";
    EXPECT_EQ(campaignPosts, 2u);

    // Each client has its own gate.
    ZephylServerAPI other(config, std::string("k2"), server.BaseUrl());
    Outcome<std::shared_ptr<ZephylAPIRequestCampaignsResult>> a, b;
    // Both requests are open together, yet neither client blocks the other.
    api.RequestCampaigns(std::string("u"), a.Callback());
    other.RequestCampaigns(std::string("u"), b.Callback());
    Await(a);
    Await(b);
    EXPECT_EQ(b.response->ResponseCode, Code::IOk);
}

TEST_F(ServerFixture, AParserFailureStillAnswersOnceAndFreesTheGate) {
    // A claimed reward needs its campaign: without one the reward's parser throws.
    server.Reply("/prize_distribution/acme/prize", 200, R"({"response_code":"I_OK","data":{"campaign_id":"c"}})");
    Outcome<std::shared_ptr<ZephylCampaignReward>> o;
    // The server replies I_OK, so the failure arises only while the reward is being built from the
    // null campaign.
    api.ClaimCampaignPrize(std::string("u"), nullptr, o.Callback());
    Await(o);
    // The parser's failure replaces the I_OK from the body, so a caller never sees success without
    // its data.
    EXPECT_EQ(o.response->ResponseCode, Code::EUnknown);
    EXPECT_EQ(o.response->Message, "ClaimCampaignPrize failed: the response could not be read.");
    EXPECT_EQ(o.response->Data, nullptr);
    EXPECT_FALSE(api.SingleRequestOngoing());
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
    // A null campaign does not prevent sending: the request went out with an explicit null id.
    EXPECT_EQ(server.Requests().at(0).body.rfind(R"({"user_id":"u","campaign_id":null,)", 0), 0u);
}

TEST_F(ServerFixture, SecretsStayOutOfTheLogWhateverTheFlags) {
    // LogFlags is static and therefore outlives this test; it is set back to None further down so
    // that later tests do not inherit full logging.
    ZephylWeb::LogFlags = ZephylWebLogFlags::Everything;
    config->AdvertisingId = "adv-id-77";
    // The backend repeats the address in its message, so masking has to cover response text as
    // well as the request.
    server.Reply("/prize_redemption/redemption_email", 400,
                 R"({"response_code":"E_INVALID_EMAIL_ADDRESS","message":"bad address jo@example.org"})");
    server.Reply("/ad_distribution/in_game_ads", 200, R"({"response_code":"I_OK","session_id":"s","ad_settings":{},"data":[]})");
    Outcome<bool> email;
    Outcome<std::shared_ptr<ZephylAPIRequestInGameAdsResult>> ads;
    api.RequestRedemptionEmail(std::string("u"), std::string("c"), std::string("jo@example.org"), email.Callback());
    // Sent without waiting for the email request. Its body is the one that carries the advertising
    // id.
    api.RequestInGameAds(std::string("u"), ZephylInGameAdType::Server, std::nullopt, ads.Callback());
    Await(email);
    Await(ads);
    ZephylWeb::LogFlags = ZephylWebLogFlags::None;
    EXPECT_EQ(email.response->ResponseCode, Code::EInvalidEmailAddress);
    EXPECT_EQ(email.response->Message, "bad address jo@example.org");   // the caller still gets the text
    EXPECT_TRUE(log.Contains("ZephylServerAPI: RequestRedemptionEmail failed: bad address ***"));
    // Searches every captured line, whatever its level, for each of the three values.
    for (auto& t : log.Texts())
        for (const char* secret : {"secret-api-key", "jo@example.org", "adv-id-77"}) EXPECT_EQ(t.find(secret), std::string::npos) << t;
}
