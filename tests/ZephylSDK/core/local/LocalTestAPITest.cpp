#include "ZephylSDK/core/util/RedemptionUtils.h"
#include "ZephylSDK/core/records/ZephylCampaignInternal.h"
#include "ZephylSDK/core/local/ZephylLocalTestAPI.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace QuillfenZephylSDK;
using Code = ZephylConnectResponseCode;

namespace {

// The answer of one request, once it has come.
template <class T> struct Answer {
    // Empty until the callback has run. The readers below dereference it without a check, so
    // done() must be true before they are used.
    std::optional<ZephylAPIResponse<T>> response;
    ZephylAPICallback<T> callback() {
        // The callback points at this Answer, which therefore has to stay alive and in place until
        // the response comes; copying or returning it is fine afterwards.
        return [this](ZephylAPIResponse<T> r) { response.emplace(std::move(r)); };
    }
    bool done() const { return response.has_value(); }
    Code code() const { return response->ResponseCode; }
    const T& data() const { return response->Data; }
    const std::string& message() const { return response->Message; }
};

std::shared_ptr<ZephylCampaign> MakeCampaign(const std::string& id, bool withInGameReward) {
    // The dates span decades so that the campaign counts as running whenever the test is run.
    ZephylJson json = {{"campaign_id", id}, {"campaign_name", id + " name"}, {"redemption_method", "CODE"},
                       {"start_date", "2020-01-01 00:00:00"}, {"end_date", "2099-01-01 00:00:00"}};
    // Without this part the campaign has no in-game reward, which decides later whether a claim
    // leads to a notification.
    if (withInGameReward)
        json["in_game_reward"] = {{"campaign_id", id}, {"campaign_name", id + " name"},
                                  {"currency", {{"currency_name", "Coins"}, {"currency_image", "https://example.com/c.png"}}},
                                  {"currency_amount", 50}};
    return std::make_shared<ZephylCampaignInternal>(json);
}

class LocalTestAPI : public ::testing::Test {
protected:
    // A fixed seed makes generated IDs, codes and campaigns repeat from run to run.
    void SetUp() override { engine::Random::InitState(7); }
    // The time scale is global, and the pause test sets it to 0; later tests must not inherit
    // that.
    void TearDown() override { engine::Time::timeScale = 1; }

    // Runs frames until every answer has come (the delay is a fraction of a second).
    template <class... A> void Finish(A&... answers) {
        // Stops early when all answers are in. At 60 frames a second, 120 frames are about two
        // seconds, many times the default delay, so a request that never answers fails the test
        // and does not hang it.
        for (int i = 0; i < 120 && !(answers.done() && ...); ++i) world.Frame();
        ASSERT_TRUE((answers.done() && ...));
    }
    std::shared_ptr<ZephylAPIRequestCampaignsResult> Campaigns(const ZephylText& user) {
        Answer<std::shared_ptr<ZephylAPIRequestCampaignsResult>> a;
        api.RequestCampaigns(user, a.callback());
        Finish(a);
        return a.data();
    }
    std::shared_ptr<ZephylCampaignReward> Claim(const std::string& user, std::shared_ptr<ZephylCampaign> campaign) {
        Answer<std::shared_ptr<ZephylCampaignReward>> a;
        api.ClaimCampaignPrize(user, std::move(campaign), a.callback());
        Finish(a);
        EXPECT_EQ(a.code(), Code::IOk);
        return a.data();
    }
    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<ZephylCampaign>>& list) {
        std::vector<std::string> ids;
        // A missing ID becomes visible text, so a failing comparison shows it in place of hiding
        // it.
        for (auto& c : list) ids.push_back(c->id().value_or("<null>"));
        return ids;
    }

    // Declared before the api, so it is destroyed after it, and the backend still has a world
    // while it shuts down.
    engine::testing::World world;
    ZephylLocalTestAPI api;
};

} // namespace

TEST_F(LocalTestAPI, AnswersAfterItsDelayInRealTimeEvenWhenTheGameIsPaused) {
    engine::Time::timeScale = 0;
    Answer<bool> a;
    api.RefreshRedemptions(std::string("u"), a.callback());
    world.Frames(6);   // 0.1 s of real time: still waiting
    EXPECT_FALSE(a.done());
    EXPECT_TRUE(api.SingleRequestOngoing());
    // Nine frames are 0.15 s in all, so the default delay must end between 0.1 and 0.15 s.
    world.Frames(3);
    ASSERT_TRUE(a.done());
    EXPECT_EQ(a.code(), Code::IOk);
    EXPECT_EQ(a.message(), "SUCCESS");
    EXPECT_TRUE(a.data());
    // The slot is free again once the answer has been given, otherwise every later single request
    // would be refused.
    EXPECT_FALSE(api.SingleRequestOngoing());
}

TEST_F(LocalTestAPI, WithNoDelayTheAnswerIsThereWhenTheCallReturns) {
    // With no delay the request runs to its end inside the call, without a frame, and leaves the
    // slot free.
    api.DelaySeconds = 0;
    Answer<bool> a;
    api.ClearRewards(std::string("u"), a.callback());
    ASSERT_TRUE(a.done());
    EXPECT_EQ(a.code(), Code::IOk);
    EXPECT_FALSE(api.SingleRequestOngoing());
}

TEST_F(LocalTestAPI, ASecondSingleRequestIsRefusedAtOnceAndConcurrentOnesAreNot) {
    engine::testing::LogCapture log;
    Answer<bool> first, second;
    Answer<std::shared_ptr<ZephylAPIRequestInGameAdsResult>> ads;
    // Takes the single slot. ClearRewards needs the same slot and is turned away, while the ad
    // request runs beside it.
    api.RefreshRedemptions(std::string("u"), first.callback());
    api.ClearRewards(std::string("u"), second.callback());
    api.RequestInGameAds(std::string("u"), ZephylInGameAdType::LocalTest, std::nullopt, ads.callback());
    // No frame has run yet, so the refusal came from within the call and not after the delay.
    ASSERT_TRUE(second.done());
    EXPECT_EQ(second.code(), Code::EBusyTryAgain);
    EXPECT_FALSE(second.data());
    const std::string busy = "Cannot perform ClearRewards(userId=\"u\"). Another request in progress. Try again later.";
    EXPECT_EQ(second.message(), busy);
    // One line, and a warning: being busy is reported but is not treated as an error.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.lines[0].text, "ZephylLocalTestAPI: " + busy);
    EXPECT_FALSE(ads.done());
    Finish(first, ads);
    EXPECT_EQ(first.code(), Code::IOk);
    EXPECT_EQ(ads.code(), Code::IOk);
}

TEST_F(LocalTestAPI, AUserKeepsItsCampaignsAndAClaimMovesThemOn) {
    auto first = Campaigns(std::nullopt);
    ASSERT_TRUE(first && first->UserId);
    // A request without a user makes up an ID of 32 lower-case hex digits, which the caller must
    // send back to be recognised.
    EXPECT_TRUE(std::regex_match(*first->UserId, std::regex("[0-9a-f]{32}")));
    EXPECT_EQ(Ids(first->Campaigns), (std::vector<std::string>{"TestCampaign_1", "TestCampaign_2", "TestCampaign_3",
                                                               "TestCampaign_4", "TestCampaign_5"}));
    const std::string user = *first->UserId;
    EXPECT_EQ(Ids(Campaigns(user)->Campaigns), Ids(first->Campaigns));

    // An empty user is treated like a missing one and gets a new ID.
    auto other = Campaigns(std::string());
    EXPECT_NE(other->UserId, first->UserId);
    // Campaign numbers run on across users: the first user took 1 to 5, so this one starts at 6.
    EXPECT_EQ(Ids(other->Campaigns).front(), "TestCampaign_6");

    Claim(user, first->Campaigns[1]);
    // Index 1 was TestCampaign_2, and the claim removes it. The list is filled up to five again at
    // its end, with 11 because the second user took 6 to 10.
    EXPECT_EQ(Ids(Campaigns(user)->Campaigns), (std::vector<std::string>{"TestCampaign_1", "TestCampaign_3", "TestCampaign_4",
                                                                         "TestCampaign_5", "TestCampaign_11"}));
    Answer<std::shared_ptr<ZephylAPIRequestCampaignResult>> one;
    api.RequestCampaign(user, one.callback());
    Finish(one);
    // The single-campaign request offers the front of the user's list and does not create a new
    // campaign.
    EXPECT_EQ(one.data()->Campaign->id(), "TestCampaign_1");
    EXPECT_EQ(one.data()->UserId, user);
}

TEST_F(LocalTestAPI, HistoryBeforeAnyClaimAfterAClaimAndAfterClearing) {
    engine::testing::LogCapture log;
    auto history = [&] {
        Answer<ZephylOptionalList<ZephylCampaignHistory>> a;
        api.RequestCampaignHistory(std::string("player"), a.callback());
        Finish(a);
        return a;
    };
    auto before = history();
    // An unknown user is an informational result, not an error, so nothing goes to the error log
    // and the data is null, not an empty list.
    EXPECT_EQ(before.code(), Code::IUserDoesNotExist);
    EXPECT_EQ(before.message(), "User doesn't exist (hasn't claimed a reward yet).");
    EXPECT_FALSE(before.data());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    auto reward = Claim("player", MakeCampaign("Spring", true));
    auto after = history();
    ASSERT_EQ(after.code(), Code::IOk);
    ASSERT_EQ(after.data()->size(), 1u);
    auto& entry = *after.data()->front();
    EXPECT_EQ(entry.id(), "Spring");
    // The history entry carries the very code that the claim handed out, so a player can look it
    // up later.
    EXPECT_EQ(entry.redemptionCode(), reward->redemptionCode());
    EXPECT_EQ(entry.prizeName(), "Spring name Prize");
    EXPECT_EQ(entry.inGameRewardForRedemption()->currencyAmount(), 50);
    EXPECT_EQ(entry.redemptionDisplayFlags(), reward->redemptionDisplayFlags());
    // Neither the claim nor reading the history confirms a redemption; asking for notifications
    // does, as a later test shows.
    EXPECT_FALSE(entry.redemptionConfirmed());

    Answer<bool> cleared;
    api.ClearRewards(std::string("player"), cleared.callback());
    Finish(cleared);
    // Clearing forgets the user altogether, so the answer is the same as before the first claim
    // and not an empty history.
    EXPECT_EQ(history().code(), Code::IUserDoesNotExist);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(LocalTestAPI, RequirementsAreCheckedInOrderAndErrorsAreLogged) {
    engine::testing::LogCapture log;
    Answer<std::shared_ptr<ZephylCampaignReward>> noUser, noCampaign;
    api.ClaimCampaignPrize(std::string(), MakeCampaign("c", false), noUser.callback());
    // Finished before the next request starts, which frees the slot and fixes the order of the two
    // log lines compared below.
    Finish(noUser);
    api.ClaimCampaignPrize(std::string("u"), nullptr, noCampaign.callback());
    Finish(noCampaign);
    EXPECT_EQ(noUser.code(), Code::EInvalidUserId);
    EXPECT_EQ(noUser.message(), "Invalid user ID");
    EXPECT_EQ(noCampaign.code(), Code::ECampaignNull);
    EXPECT_EQ(noCampaign.message(), "Campaign was null.");
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"ZephylLocalTestAPI - EInvalidUserId: Invalid user ID",
                                                     "ZephylLocalTestAPI - ECampaignNull: Campaign was null."}));

    // The e-mail request: an unclaimed campaign fails first, even with a blank address.
    Claim("u", MakeCampaign("Won", false));
    struct Case { const char* campaign; ZephylText address; Code code; };
    // The first case breaks both rules and must report the campaign, which shows that the campaign
    // is checked before the address. The next two have a claimed campaign, so the blank and the
    // missing address are what fails.
    for (auto& c : {Case{"Other", std::string(" "), Code::EInvalidCampaignId}, Case{"Won", std::string(" \t"), Code::EInvalidEmailAddress},
                    Case{"Won", std::nullopt, Code::EInvalidEmailAddress}, Case{"Won", std::string("me@example.com"), Code::IOk}}) {
        Answer<bool> a;
        api.RequestRedemptionEmail(std::string("u"), std::string(c.campaign), c.address, a.callback());
        Finish(a);
        EXPECT_EQ(a.code(), c.code) << c.campaign;
        EXPECT_EQ(a.data(), c.code == Code::IOk);
    }
}

TEST_F(LocalTestAPI, SimulatedNetworkErrorsComeAfterTheRequirements) {
    engine::testing::LogCapture log;
    // A probability of 1 makes each request fail that gets past its own checks.
    api.NetworkErrorProbability = 1;
    Answer<bool> failed, invalid;
    api.RefreshRedemptions(std::string("u"), failed.callback());
    Finish(failed);
    // An empty user must still give the user error: with the network failure drawn first, callers
    // could not see their own mistake.
    api.RefreshRedemptions(std::string(""), invalid.callback());
    Finish(invalid);
    EXPECT_EQ(failed.code(), Code::ENetworkError);
    EXPECT_EQ(failed.message(), "RefreshRedemptions(userId=\"u\") failed due to a simulated network error.");
    EXPECT_FALSE(failed.data());
    EXPECT_EQ(invalid.code(), Code::EInvalidUserId);
    EXPECT_EQ(log.lines[0].text, "ZephylLocalTestAPI: RefreshRedemptions(userId=\"u\") failed due to a simulated network error.");
}

TEST_F(LocalTestAPI, NoCampaignsToOffer) {
    engine::testing::LogCapture log;
    // A negative count is logged and stored as 0, so later requests see an ordinary empty offer.
    api.SetRequestCampaignsCampaignCount(-2);
    EXPECT_EQ(api.RequestCampaignsCampaignCount(), 0);
    EXPECT_EQ(log.lines.at(0).text, "Attempted to set a negative RequestCampaignsCampaignCount value. Setting to 0.");
    Answer<std::shared_ptr<ZephylAPIRequestCampaignsResult>> list;
    Answer<std::shared_ptr<ZephylAPIRequestCampaignResult>> one;
    api.RequestCampaigns(std::nullopt, list.callback());
    Finish(list);
    api.RequestCampaign(std::nullopt, one.callback());
    Finish(one);
    for (auto* m : {&list.message(), &one.message()}) EXPECT_EQ(*m, "No campaigns available.");
    // Both requests report the empty offer with an informational code, hence no error lines.
    EXPECT_EQ(list.code(), Code::INoCampaigns);
    EXPECT_EQ(one.code(), Code::INoCampaigns);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(LocalTestAPI, QRCodeRequests) {
    engine::testing::LogCapture log;
    auto reward = Claim("u", MakeCampaign("QR", false));
    struct Case { std::shared_ptr<IZephylReward> reward; bool generate; Code code; bool data; };
    // Success does not promise data: with generate false the answer is IOk and the text is null. A
    // missing reward fails even though generation is asked for.
    for (auto& c : {Case{reward, true, Code::IOk, true}, Case{reward, false, Code::IOk, false}, Case{nullptr, true, Code::ECampaignNull, false}}) {
        Answer<ZephylText> a;
        api.RequestQRCode(std::string("u"), c.reward, c.generate, a.callback());
        Finish(a);
        EXPECT_EQ(a.code(), c.code);
        EXPECT_EQ(a.data().has_value(), c.data);
        if (c.data) {
            EXPECT_EQ(a.data()->rfind("data:image/png;base64,iVBORw0KGgo", 0), 0u);
        }
    }
}

TEST_F(LocalTestAPI, InGameRewardNotificationsUntilTheRewardIsClaimed) {
    Claim("u", MakeCampaign("Gift", true));
    // This campaign has no in-game reward, so it must add to the history without causing a
    // notification.
    Claim("u", MakeCampaign("Plain", false));
    auto notifications = [&](ZephylNotificationTypeList filter) {
        Answer<ZephylOptionalList<ZephylNotificationData>> a;
        api.RequestNotifications(std::string("u"), filter, ZephylAPIRequestType::Concurrent, a.callback());
        Finish(a);
        EXPECT_EQ(a.code(), Code::IOk);
        std::vector<std::string> ids;
        for (auto& n : *a.data()) ids.push_back(n->id().value_or("<null>"));
        return ids;
    };
    // The notification's ID is the campaign's ID with a suffix, so it stays the same from one
    // request to the next.
    EXPECT_EQ(notifications(std::nullopt), std::vector<std::string>{"Gift_RewardNotification"});
    // A reference into the api's own records, so the later checks see changes as they happen.
    // Claims are appended in order: index 0 is Gift and index 1 is Plain.
    auto& history = api._campaignHistoryByUserId["u"];
    // Reporting the reward marks that entry as confirmed; Plain was not reported and stays
    // unconfirmed.
    EXPECT_TRUE(history[0]->redemptionConfirmed());
    EXPECT_FALSE(history[1]->redemptionConfirmed());
    // Confirmed is not the same as claimed: the notification comes again until the in-game reward
    // is claimed.
    EXPECT_EQ(notifications(std::vector{ZephylNotificationType::IN_GAME_REWARD}), std::vector<std::string>{"Gift_RewardNotification"});
    EXPECT_TRUE(notifications(std::vector{ZephylNotificationType::UNKNOWN}).empty());

    Answer<bool> claimed;
    // The unknown ID comes first on purpose: it must not keep Gift from being claimed.
    api.ClaimInGameRewards(std::string("u"), std::vector<std::string>{"Nothing", "Gift"}, claimed.callback());
    Finish(claimed);
    EXPECT_TRUE(history[0]->inGameRewardForRedemptionClaimed());
    EXPECT_TRUE(notifications(std::nullopt).empty());
}

TEST_F(LocalTestAPI, InGameAdTexturesPassTheFilter) {
    struct Case { ZephylStringList filter; std::vector<std::string> ids; };
    // A null filter and an empty one both let everything through. An ID that matches nothing gives
    // an empty list with IOk, not an error.
    const Case cases[] = {{std::nullopt, {"TestSquare", "TestLandscape"}},
                          {std::vector<std::string>{}, {"TestSquare", "TestLandscape"}},
                          {std::vector<std::string>{"TestSquare"}, {"TestSquare"}},
                          {std::vector<std::string>{"Unknown"}, {}}};
    for (auto& c : cases) {
        Answer<std::shared_ptr<ZephylAPIRequestInGameAdsResult>> a;
        api.RequestInGameAds(std::nullopt, ZephylInGameAdType::Server, c.filter, a.callback());
        Finish(a);
        ASSERT_EQ(a.code(), Code::IOk);
        auto& result = *a.data();
        std::vector<std::string> ids;
        for (auto& t : result.TextureInfos) ids.push_back(t->textureId().value_or(""));
        EXPECT_EQ(ids, c.ids);
        // The session ID has hyphens in the usual UUID grouping, unlike the plain 32 digits of a
        // generated user ID.
        EXPECT_TRUE(std::regex_match(result.SessionId.value_or(""), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
        EXPECT_DOUBLE_EQ(result.ScreenTimeImpressionMinScreenArea, 0.03);
        EXPECT_TRUE(result.ScreenTimeImpressionMaxAngleEnabled);
        EXPECT_FALSE(result.ScreenTimeImpressionMaxDistanceEnabled);
        // The filter with an unknown ID leaves no texture to look at, so the surface is checked
        // where there is one.
        if (!result.TextureInfos.empty()) {
            auto& surface = *result.TextureInfos[0]->surfaces().at(0);
            EXPECT_EQ(surface.textureRegion(), (ZephylRectInt{0, 0, 512, 512}));
            EXPECT_FALSE(surface.surfaceId());
        }
    }
}

TEST_F(LocalTestAPI, GeneratedCampaignsAndRewards) {
    std::set<ZephylRedemptionMethod> methods;
    // Starts at 1 because a new api numbers its first campaign 1, and the same counter goes up
    // with each call.
    for (int i = 1; i <= 60; ++i) {
        auto campaign = api.CreateCampaign();
        EXPECT_EQ(campaign->id(), "TestCampaign_" + std::to_string(i));
        const auto method = campaign->redemptionMethod();
        methods.insert(method);
        EXPECT_TRUE(campaign->campaignName()->ends_with(std::string(" (") + RedemptionUtils::GetName(method) + ")"));
        // A campaign redeemed by QR code is generated without an in-game reward.
        if (RedemptionUtils::IsQRCodeRedemptionMethod(method)) {
            EXPECT_FALSE(campaign->inGameRewardForRedemption());
        }
        EXPECT_LT(campaign->start(), campaign->end());
        auto reward = api.CreateCampaignReward(campaign);
        if (RedemptionUtils::IsCodeRedemptionMethod(method)) {
            // Four groups of four digits or capitals, joined by hyphens. Other methods must leave
            // the code null, so it can be tested for presence.
            EXPECT_TRUE(std::regex_match(reward->redemptionCode().value_or(""), std::regex("[0-9A-Z]{4}(-[0-9A-Z]{4}){3}")));
        } else {
            EXPECT_FALSE(reward->redemptionCode());
        }
        EXPECT_NE(reward->redemptionDisplayFlags(), ZephylRedemptionDisplayFlags::None);
        EXPECT_TRUE(reward->alreadyClaimed());
    }
    // Sixty campaigns are enough for each of the six methods to turn up, so both branches above
    // have really run.
    EXPECT_EQ(methods.size(), 6u);

    auto showcase = api.CreateCampaignShowcase(3);
    ASSERT_EQ(showcase.size(), 3u);
    // A showcase numbers its campaigns from 0 on its own and does not go on from the 60 made
    // above.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(showcase[size_t(i)]->id(), "TestCampaign_" + std::to_string(i));
}

TEST_F(LocalTestAPI, RequestAndAnswerLogLinesFollowTheFlags) {
    engine::testing::LogCapture log;
    api.LogFlags = ZephylLocalTestAPILogFlags::Everything;
    Answer<bool> a;
    // The missing campaign makes the request fail, so the last line is an error response. In the
    // request line null is printed without quotes, to tell it from a text.
    api.RequestRedemptionEmail(std::string("u"), std::nullopt, std::string("me@example.com"), a.callback());
    Finish(a);
    // At least two, since other lines may fall between the request, which is first, and the
    // response, which is last.
    ASSERT_GE(log.lines.size(), 2u);
    EXPECT_EQ(log.lines.front().text, "<color=#00FFFF>ZephylLocalTestAPI Request:</color> Simulating request: "
                                      "RequestRedemptionEmail(userId=\"u\", campaignId=<null>, emailAddress=\"***\")");
    EXPECT_EQ(log.lines.back().text, "<color=#FFFF00>ZephylLocalTestAPI Response:</color> EInvalidCampaignId: Invalid campaign ID");
    // The address is masked as three asterisks and must not turn up in another line either.
    EXPECT_FALSE(log.Contains("me@example.com"));
}

TEST_F(LocalTestAPI, AMissingImpressionEventIsDescribedAsNull) {
    engine::testing::LogCapture log;
    api.LogFlags = ZephylLocalTestAPILogFlags::Requests;
    Answer<bool> a;
    // The null entry sits among real ones, so describing the request must not stop at it or
    // dereference it.
    api.SendInGameAdImpressionEvents(std::string("u"), {std::make_shared<ZephylInGameAdImpressionEvent>("e1"), nullptr}, a.callback());
    Finish(a);
    EXPECT_TRUE(log.Contains("SendInGameAdImpressionEvents(userId=\"u\", inGameAdImpressionEvents=[\"e1\", <null>])"));
}

TEST_F(LocalTestAPI, AFailureWhileMakingTheDataStillAnswersWithEUnknown) {
    // A campaign record whose name cannot be read breaks the generated reward.
    struct Broken final : ZephylCampaign {
        // Thrown while the reward's data is being made, after the user and the campaign have
        // passed their checks. The overrides below are there because the class could not be
        // created without them.
        const ZephylText& campaignName() const override { throw std::runtime_error("broken campaign record"); }
        bool hasImageMedia() const override { return false; }
        bool hasVideoMedia() const override { return false; }
        void GetTexture(const std::string&, OnTextureGet) override {}
        void GetVideoURL(const std::string&, OnVideoGet) override {}
        void GetBoxTexture(const std::string&, OnTextureGet) override {}
        void ClearCache() override {}
    };
    engine::testing::LogCapture log;
    Answer<std::shared_ptr<ZephylCampaignReward>> a;
    api.ClaimCampaignPrize(std::string("u"), std::make_shared<Broken>(), a.callback());
    Finish(a);
    // The exception ends inside the api: its text becomes the message, it is logged once, and the
    // caller still gets an answer.
    EXPECT_EQ(a.code(), Code::EUnknown);
    EXPECT_EQ(a.message(), "broken campaign record");
    EXPECT_FALSE(a.data());
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
    // The failure must free the slot as well, or one broken record would block all later single
    // requests.
    EXPECT_FALSE(api.SingleRequestOngoing());
}

TEST(LocalTestAPILifetime, ABackendDestroyedWhileARequestWaitsNeverAnswers) {
    engine::testing::World world;
    bool called = false;
    {
        // The block destroys the api while its request still waits. The world and the flag live
        // outside it, so a late callback would be noticed.
        ZephylLocalTestAPI api;
        api.RefreshRedemptions(std::string("u"), [&](ZephylAPIResponse<bool>) { called = true; });
    }
    // Half a second of frames, well past the default delay, gives a leftover request every chance
    // to answer.
    world.Frames(30);
    EXPECT_FALSE(called);
}
