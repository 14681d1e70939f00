/*
 * Tests the facade against its built-in local backend, with fakes standing in for the text table,
 * the asset cache, the event sink and the platform. The fixture puts the fakes into static hooks
 * before a facade is created and takes them out after destroying it. Requests answer through
 * callbacks, many of which fill a `Got`, while the test pumps the world until the answer is in or
 * the network is idle. What the cases watch is mostly state the facade holds between calls: its
 * configuration, the kept results and the busy flag.
 */
#include "ZephylSDK/core/IZephylAdvertisingIdProvider.h"
#include "ZephylSDK/core/IZephylTextTable.h"
#include "ZephylSDK/core/records/ZephylCampaignInternal.h"
#include "ZephylSDK/core/records/ZephylCampaignRewardInternal.h"
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/core/ZephylEvents.h"
#include "ZephylSDK/core/records/ZephylInGameAdImpressionTrackerSettings.h"
#include "ZephylSDK/support/Pump.h"
#include "ZephylSDK/support/ZephylTestServer.h"
#include "engine/core/Time.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Random.h"
#include "engine/render/Texture.h"
#include "engine/testing/FakePlatform.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

// The cases below fill only the fields of `Got` their callback has.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace QuillfenZephylSDK;
using Code = ZephylConnectResponseCode;
using engine::GameObject;

namespace {

// Knows two languages and records each switch it is asked for, refused ones included, so a test
// can count the calls.
struct FakeTextTable final : IZephylTextTable {
    std::vector<std::string> languages{"en", "de"};
    std::vector<std::string> switched;
    bool IsLanguageAvailable(const std::string& l) const override {
        return std::find(languages.begin(), languages.end(), l) != languages.end();
    }
    bool SetLanguage(const std::string& l) override {
        switched.push_back(l);
        return IsLanguageAvailable(l);
    }
};

struct FakeAssetCache final : IZephylAssetCache {
    std::vector<std::string> saved;
    int cleared = 0;
    void ClearCacheFolder() override { ++cleared; }
    bool SaveQRCode(const ZephylText& user, const IZephylReward*, const ZephylText& qr) override {
        // 22 characters are exactly the prefix `data:image/png;base64,`, so the check does not
        // depend on the image data. A missing user or code shows up as `<null>` instead of
        // failing.
        saved.push_back(user.value_or("<null>") + ":" + qr.value_or("<null>").substr(0, 22));
        return true;
    }
};

struct RecordingFramework final : IZephylEventFramework {
    std::vector<std::string> events;
    // Turned into text at once, so the comparison does not depend on how long the sender keeps the
    // event.
    void SendEvent(ZephylEvent& e) override { events.push_back(e.ToString()); }
};

// Only the end date varies: 2001 gives a campaign that has expired, 2099 one that is still open.
std::shared_ptr<ZephylCampaign> CampaignEnding(const std::string& endDate) {
    return std::make_shared<ZephylCampaignInternal>(ZephylJson{{"campaign_id", "c"}, {"end_date", endDate}});
}

// The static hooks point at members of this fixture, so they must be cleared before the members
// die. The world is declared first and therefore outlives the other members.
class Facade : public ::testing::Test {
protected:
    void SetUp() override {
        // Seed and culture are fixed before any facade exists. The culture matters for formatted
        // numbers: a log line checked further down expects `1,250.00%`.
        engine::Random::InitState(11);
        engine::Culture::SetCurrent("en-US");
        IZephylTextTable::Install(&table);
        // Ownership goes to the caller of the factory; the fixture keeps a raw pointer for looking
        // inside, valid only while the owner holds the cache.
        ZephylConnectInternal::CreateAssetCache = [this] {
            auto cache = std::make_unique<FakeAssetCache>();
            // The local variable hides the member of the same name, hence `this->`. The pointer is
            // taken before the return gives the object away.
            this->cache = cache.get();
            return cache;
        };
        ZephylEvents::AddFramework(&events);
    }
    void TearDown() override {
        // The facade goes first, while the fakes are still installed. Clearing the hooks before
        // that would pull them from under a living facade.
        if (auto* f = ZephylConnectInternal::baseInstance.get()) GameObject::DestroyImmediate(&f->gameObject());
        ZephylConnectInternal::CreateAssetCache = nullptr;
        IZephylTextTable::Install(nullptr);
        ZephylEvents::Frameworks().clear();
        engine::Time::timeScale = 1;
    }

    // Builds a facade on the local backend. `settings` runs after the defaults are set, so a test
    // can override them as well as add to them.
    ZephylConnectInternal& Create(std::function<void(ZephylConnectInternal&)> settings = {}) {
        GameObject::Instantiate([&](GameObject& root) {
            auto& sdk = root.AddComponent<ZephylConnectInternal>();
            sdk._zephylEnvironment = ZephylEnvironment::LocalTest;
            sdk._gameName = "acme";
            if (settings) settings(sdk);
        }, nullptr, "ZephylConnect");
        return *ZephylConnectInternal::baseInstance.get();
    }
    // A timeout is a fatal failure, but ASSERT returns from this helper only, so the test body
    // goes on with its next line.
    template <class F> void Until(F done) { ASSERT_TRUE(zephyl_test::PumpUntil(world, done, 20)); }

    engine::testing::World world;
    engine::testing::FakePlatform platform;
    engine::testing::LogCapture log;
    FakeTextTable table;
    FakeAssetCache* cache = nullptr;
    RecordingFramework events;
};

// What one callback received.
struct Got {
    bool done = false;
    // Starts with a code that no case expects, so a callback that never ran cannot pass for a
    // success.
    Code code = Code::EUnknown;
    std::string message;
    // Null means the callback received no list, an empty vector that it received an empty one. The
    // cases tell the two apart.
    std::optional<std::vector<std::string>> ids;
    ZephylText user;
    std::shared_ptr<ZephylCampaign> campaign;
    std::shared_ptr<ZephylCampaignReward> reward;
    ZephylText text;
};

// Reduces a list to its ids so that two lists can be compared by value. A null list stays null,
// and an item without an id becomes `<null>`, which keeps the count right.
template <class T> std::optional<std::vector<std::string>> IdsOf(const ZephylOptionalList<T>& list) {
    if (!list) return std::nullopt;
    std::vector<std::string> ids;
    for (auto& item : *list) {
        // Decided at compile time, because the branch not taken need not compile for the item
        // type.
        if constexpr (std::is_same_v<T, ZephylInGameAdTextureInfoData>) ids.push_back(item->textureId().value_or("<null>"));
        else ids.push_back(item->id().value_or("<null>"));
    }
    return ids;
}

// The callback keeps a reference and may run frames later, so the `Got` must outlive the request.
// It replaces the whole record, which sets the fields not listed back to their defaults.
ZephylConnect::OnRequestCampaignsCompleted Into(Got& g) {
    return [&g](auto& campaigns, auto& user, Code code, auto& message) {
        g = {true, code, message, IdsOf(campaigns), user};
    };
}

} // namespace

TEST_F(Facade, CreationFillsTheConfigurationAndASecondFacadeGoes) {
    auto& sdk = Create([](ZephylConnectInternal& s) { s._language = "de"; });
    EXPECT_EQ(ZephylConnect::instance.get(), &sdk);
    EXPECT_TRUE(sdk.gameObject().persistent());
    EXPECT_NE(cache, nullptr);
    const auto& config = *sdk.Config();
    EXPECT_EQ(config.GameName, "acme");
    EXPECT_EQ(config.Language, "de");
    EXPECT_EQ(config.DeviceModel, "Test Phone");
    EXPECT_EQ(config.DevicePlatform, "android");
    EXPECT_EQ(config.CountryOverride, "");
    EXPECT_TRUE(log.Contains("ZephylSDK is built for the SDLRenderer render pipeline."));
    // The configuration is complete as soon as `Create` returns, whereas the switch in the text
    // table is checked only after a frame.
    world.Frame();
    EXPECT_EQ(table.switched, std::vector<std::string>{"de"});

    // The reference turns false once its object is destroyed, which shows that the second facade
    // takes its whole game object with it. The first stays registered, and the count of one shows
    // that the language was not switched again.
    engine::Ref<GameObject> second(&GameObject::Create("Second"));
    second->AddComponent<ZephylConnectInternal>();
    world.Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(ZephylConnect::instance.get(), &sdk);
    EXPECT_EQ(table.switched.size(), 1u);

    // Destroying the registered facade must empty both static references, or the next one would
    // meet a stale entry.
    GameObject::DestroyImmediate(&sdk.gameObject());
    EXPECT_FALSE(ZephylConnect::instance);
    EXPECT_FALSE(ZephylConnectInternal::baseInstance);
}

TEST_F(Facade, SurvivesSceneLoads) {
    engine::Scenes::Register("ZephylFacadeSceneA", [] { GameObject::Create("A"); });
    engine::Scenes::Register("ZephylFacadeSceneB", [] { GameObject::Create("B"); });
    world.LoadScene("ZephylFacadeSceneA");
    // Created while scene A is loaded, so loading B would take the facade away if it were not
    // persistent.
    auto& sdk = Create();
    world.LoadScene("ZephylFacadeSceneB");
    world.Frame();
    EXPECT_EQ(ZephylConnect::instance.get(), &sdk);
    EXPECT_FALSE(sdk.IsDestroyed());
}

TEST_F(Facade, SettingsComeFromConfiguration) {
    nlohmann::json json = {{"environment", "Production"}, {"gameName", "acme"}, {"campaignKeyTest", ""},
                           {"productionBaseUrl", "https://127.0.0.1:1"}, {"language", "de"}, {"requestAdvertisingId", false}};
    // A bare component is enough here: reading fills the fields without a game object or a
    // registered facade.
    ZephylConnectInternal settings;
    engine::AssetReader reader(json, "ZephylConnect.json");
    settings.Read(reader);
    reader.Finish();
    EXPECT_EQ(settings._zephylEnvironment, ZephylEnvironment::Production);
    EXPECT_EQ(settings._productionBaseUrl, "https://127.0.0.1:1");
    EXPECT_EQ(settings._campaignKeyProduction, "");   // no key unless configured
    EXPECT_FALSE(settings._requestAdvertisingId);

    // The second half reads the configuration file among the assets. It must select the local
    // backend and carry no campaign key for either environment.
    nlohmann::json file = engine::Assets::LoadJson("Zephyl/ZephylConnect");
    engine::AssetReader shipped(file, "Zephyl/ZephylConnect.json");
    ZephylConnectInternal fromFile;
    fromFile.Read(shipped);
    shipped.Finish();
    EXPECT_EQ(fromFile._zephylEnvironment, ZephylEnvironment::LocalTest);
    EXPECT_EQ(fromFile._campaignKeyTest, "");
    EXPECT_EQ(fromFile._campaignKeyProduction, "");
}

TEST_F(Facade, TheDefaultPrizeBoxMayBeNamedInTheConfiguration) {
    nlohmann::json json = {{"defaultPrizeBox", "Sprites/Map.png"}};
    ZephylConnectInternal settings;
    engine::AssetReader reader(json, "ZephylConnect.json");
    settings.Read(reader);
    ASSERT_NE(settings.defaultPrizeBox(), nullptr);
    EXPECT_GT(settings.defaultPrizeBox()->width(), 0);

    // A picture that cannot be found has to fail the read instead of leaving a null sprite. The
    // error must name both the file and the key, so that the bad entry can be found.
    nlohmann::json missing = {{"defaultPrizeBox", "Sprites/NoSuchBox.png"}};
    engine::AssetReader bad(missing, "ZephylConnect.json");
    try {
        ZephylConnectInternal().Read(bad);
        ADD_FAILURE() << "a missing picture was accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("ZephylConnect.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("defaultPrizeBox"), std::string::npos) << e.what();
    }
}

// The id survives only if it was requested, the platform has one and tracking is not limited. Each
// of the last three rows breaks one of these conditions.
TEST_F(Facade, AdvertisingIdIsKeptOnlyWhenTrackingIsAllowed) {
    struct Case { bool request; std::optional<engine::AdvertisingIdInfo> info; std::string kept; };
    const Case cases[] = {
        {true, engine::AdvertisingIdInfo{"ad-1", false}, "ad-1"},
        {true, engine::AdvertisingIdInfo{"ad-2", true}, ""},   // the player limited ad tracking
        {true, std::nullopt, ""},
        {false, engine::AdvertisingIdInfo{"ad-3", false}, ""},
    };
    for (auto& c : cases) {
        // Set before creation, because the id is expected in the configuration as soon as `Create`
        // returns.
        platform.advertisingId->info = c.info;
        auto& sdk = Create([&](ZephylConnectInternal& s) { s._requestAdvertisingId = c.request; });
        EXPECT_EQ(sdk.Config()->AdvertisingId, c.kept);
        // Makes room for the next row: a facade created while this one is registered would be
        // removed.
        GameObject::DestroyImmediate(&sdk.gameObject());
    }
}

TEST_F(Facade, AnInvalidLanguageIsRefused) {
    auto& sdk = Create();
    // The fake table does not list `xx`, so both the facade and the configuration must stay at
    // `en`. A language it does list then changes both together.
    sdk.SetLanguage("xx");
    EXPECT_TRUE(log.Contains("Invalid language."));
    EXPECT_EQ(sdk.language(), "en");
    EXPECT_EQ(sdk.Config()->Language, "en");
    sdk.SetLanguage("de");
    EXPECT_EQ(sdk.language(), "de");
    EXPECT_EQ(sdk.Config()->Language, "de");
}

TEST_F(Facade, TheEnvironmentPicksTheBackend) {
    auto& sdk = Create();
    EXPECT_EQ(sdk.GetAPI(), sdk.localTestApi());
    // 7 is none of the environments used here, and the result is still the local backend. As that
    // one was already selected, the check holds for a fallback as well as for an ignored change.
    sdk.SetEnvironment(ZephylEnvironment(7));
    EXPECT_EQ(sdk.GetAPI(), sdk.localTestApi());
    sdk.SetEnvironment(ZephylEnvironment::Test);
    EXPECT_NE(sdk.GetAPI(), sdk.localTestApi());
    // Choosing a backend sends nothing by itself; the flag rises only with the request below.
    EXPECT_FALSE(sdk.networkActive());
    sdk.SetEnvironment(ZephylEnvironment::LocalTest);
    // A null callback is accepted, so the network flag is the only sign that the request has
    // ended.
    sdk.RefreshRedemptions(std::string("u"), nullptr);
    EXPECT_TRUE(sdk.networkActive());
    Until([&] { return !sdk.networkActive(); });
}

TEST_F(Facade, APrizeFlowRunsOnTheLocalBackend) {
    auto& sdk = Create();
    Got list;
    // No user id is passed; the one in the answer is used for the rest of the flow.
    sdk.RequestCampaigns(std::nullopt, Into(list));
    EXPECT_FALSE(list.done);   // answers after the backend's real-time delay
    Until([&] { return list.done; });
    ASSERT_EQ(list.code, Code::IOk);
    ASSERT_EQ(list.ids->size(), 5u);
    const std::string user = *list.user;
    // The facade keeps the list it handed out. The claim below relies on that, because it takes
    // its campaign from the kept list.
    EXPECT_EQ(IdsOf(sdk._currentCampaigns), list.ids);

    // Claim the first campaign that pays an in-game reward.
    std::shared_ptr<ZephylCampaign> prize;
    // The null test on `prize` makes the first match win. Copying the shared pointer keeps the
    // campaign alive after the claim has dropped the list.
    for (auto& c : *sdk._currentCampaigns)
        if (c->inGameRewardForRedemption() && !prize) prize = c;
    // Which campaigns appear is drawn, so a list without a suitable one skips the test instead of
    // failing it.
    if (!prize) GTEST_SKIP() << "no campaign with an in-game reward in this draw";
    Got claim;
    sdk.ClaimCampaignPrize(user, prize, [&](auto& reward, Code code, auto& message) { claim = {true, code, message}; claim.reward = reward; });
    Until([&] { return claim.done; });
    ASSERT_EQ(claim.code, Code::IOk);
    // Compares pointers: the reward refers to the very campaign that was passed in, not to an
    // equal copy.
    EXPECT_EQ(claim.reward->campaign(), prize);
    // A successful claim swaps the kept results: the campaign list goes and the reward takes its
    // place.
    EXPECT_FALSE(sdk._currentCampaigns);
    EXPECT_EQ(sdk._currentReward, claim.reward);

    Got history;
    sdk.RequestCampaignHistory(user, [&](auto& h, Code code, auto& message) { history = {true, code, message, IdsOf(h)}; });
    Until([&] { return history.done; });
    EXPECT_EQ(history.ids, std::vector<std::string>{*prize->id()});

    Got notes;
    sdk.RequestNotifications(user, std::nullopt, [&](auto& u, auto& n, Code code, auto& message) { notes = {true, code, message, IdsOf(n), u}; });
    Until([&] { return notes.done; });
    // The notification id is derived from the campaign: a campaign `c1` would give
    // `c1_RewardNotification`.
    EXPECT_EQ(notes.ids, std::vector<std::string>{*prize->id() + "_RewardNotification"});

    Got claimed;
    sdk.ClaimInGameRewards(user, std::vector<std::string>{*prize->id()}, [&](auto& u, auto&, Code code, auto& message) { claimed = {true, code, message, {}, u}; });
    Until([&] { return claimed.done; });
    EXPECT_EQ(claimed.code, Code::IOk);
    // Resets the done flag. Otherwise the next wait would end at once and the old answer would be
    // checked.
    notes = {};
    sdk.RequestNotifications(user, std::nullopt, [&](auto& u, auto& n, Code code, auto& message) { notes = {true, code, message, IdsOf(n), u}; });
    Until([&] { return notes.done; });
    // Claiming the in-game reward used up its notification. The answer is an empty list, not a
    // null one.
    EXPECT_EQ(notes.ids, std::vector<std::string>{});
}

TEST_F(Facade, HistoryBeforeAnyClaim) {
    auto& sdk = Create();
    Got history;
    sdk.RequestCampaignHistory(std::string("new-player"), [&](auto& h, Code code, auto& message) { history = {true, code, message, IdsOf(h)}; });
    Until([&] { return history.done; });
    // A player the backend has not seen gets a code of their own and no list at all, which differs
    // from an empty history.
    EXPECT_EQ(history.code, Code::IUserDoesNotExist);
    EXPECT_FALSE(history.ids);
}

TEST_F(Facade, ClaimChecksAnswerBeforeAnyRequest) {
    auto& sdk = Create();
    Got list;
    // Fills the kept list first, so that the loop can show that a refused claim leaves it alone.
    sdk.RequestCampaigns(std::string("u"), Into(list));
    Until([&] { return list.done; });
    struct Case { std::shared_ptr<ZephylCampaign> campaign; Code code; const char* message; };
    for (auto& c : {Case{nullptr, Code::ECampaignNull, "Campaign was null."},
                    Case{CampaignEnding("2001-01-01 00:00:00"), Code::ENoPrizes, "Campaign expired."}}) {
        Got claim;
        sdk.ClaimCampaignPrize(std::string("u"), c.campaign, [&](auto& reward, Code code, auto& message) {
            claim = {true, code, message};
            claim.reward = reward;
        });
        ASSERT_TRUE(claim.done);   // at once
        EXPECT_EQ(claim.code, c.code);
        EXPECT_EQ(claim.message, c.message);
        EXPECT_FALSE(claim.reward);
        EXPECT_FALSE(sdk.networkActive());   // no request was made
        // A claim stopped by these checks keeps the list, unlike one that fails with an invalid
        // user id, which drops it.
        EXPECT_EQ(IdsOf(sdk._currentCampaigns), list.ids);
    }
}

TEST_F(Facade, TheBusyGateAnswersWithTheKeptResults) {
    auto& sdk = Create();
    Got first;
    sdk.RequestCampaigns(std::string("u"), Into(first));
    Until([&] { return first.done; });

    Got busy, busyOne;
    // Occupies the gate. Nothing is pumped until both requests below have been answered, so the
    // two are sure to meet it closed.
    sdk.RefreshRedemptions(std::string("u"), nullptr);
    sdk.RequestCampaigns(std::string("u"), Into(busy));
    sdk.RequestCampaign(std::string("u"), [&](auto& c, auto& u, Code code, auto& message) { busyOne = {true, code, message, {}, u, c}; });
    ASSERT_TRUE(busy.done && busyOne.done);
    EXPECT_EQ(busy.code, Code::EBusyTryAgain);
    EXPECT_EQ(busy.ids, first.ids);   // the kept list
    EXPECT_EQ(busy.user, "u");
    EXPECT_EQ(busyOne.code, Code::EBusyTryAgain);
    // The single-campaign request hands over nothing when busy, even though a list is being kept.
    EXPECT_FALSE(busyOne.campaign);
    Until([&] { return !sdk.networkActive(); });

    // A claim answered with any code but busy (an error here) drops the kept list.
    Got claim;
    // The empty user id provokes the error. The campaign is read from the kept list before the
    // claim can drop it.
    sdk.ClaimCampaignPrize(std::string(), (*sdk._currentCampaigns)[0], [&](auto&, Code code, auto& message) { claim = {true, code, message}; });
    Until([&] { return claim.done; });
    EXPECT_EQ(claim.code, Code::EInvalidUserId);
    Got after;
    // Closes the gate once more, because a busy answer shows what is still kept: this time no
    // list. It arrives within the call, so no wait is needed.
    sdk.RefreshRedemptions(std::string("u"), nullptr);
    sdk.RequestCampaigns(std::string("u"), Into(after));
    EXPECT_EQ(after.code, Code::EBusyTryAgain);
    EXPECT_FALSE(after.ids);
}

TEST_F(Facade, CampaignRequestsReplaceTheCountryOverride) {
    auto& sdk = Create();
    sdk.RequestCampaignShowcase(nullptr, std::string("DE"));
    // The override is in place as soon as the call returns, before any answer.
    EXPECT_EQ(sdk.Config()->CountryOverride, "DE");
    EXPECT_EQ(sdk.testCountryCode, "DE");
    Until([&] { return !sdk.networkActive(); });
    // Leaving the country out clears the override instead of keeping the last one: `DE` becomes
    // empty.
    sdk.RequestCampaigns(std::string("u"), nullptr);
    EXPECT_EQ(sdk.Config()->CountryOverride, "");
}

TEST_F(Facade, QRCodesAreSavedOnlyWhenThereIsOne) {
    auto& sdk = Create();
    // Made directly by the local backend, which spares the test a whole claim.
    auto reward = sdk.localTestApi()->CreateCampaignReward(CampaignEnding("2099-01-01 00:00:00"));
    // Both passes run before the cache is checked. A single saved entry therefore proves that the
    // pass without a code stored nothing.
    for (bool generate : {false, true}) {
        Got qr;
        sdk.RequestQRCode(std::string("u"), reward, generate, [&](auto& u, auto&, auto& code, Code c, auto& m) { qr = {true, c, m, {}, u}; qr.text = code; });
        Until([&] { return qr.done; });
        EXPECT_EQ(qr.code, Code::IOk);
        EXPECT_EQ(qr.text.has_value(), generate);
    }
    EXPECT_EQ(cache->saved, std::vector<std::string>{"u:data:image/png;base64,"});
    sdk.ClearCache();
    EXPECT_EQ(cache->cleared, 1);
}

TEST_F(Facade, RedeemingCopiesTheCodeReportsTheEventAndOpensOnlyWebLinks) {
    auto& sdk = Create();
    auto campaign = CampaignEnding("2099-01-01 00:00:00");
    struct Case { std::string json; std::string clipboard; std::vector<std::string> opened; std::string event; };
    // Each row gives the reward, the expected clipboard, the opened links and the event text. The
    // `file:` and `javascript:` links are still reported, and a code is still copied, but nothing
    // is opened. A reward without a code has no RedemptionCode line in its event. The last row
    // needs the raw string delimiter `J` because its JSON contains `)"`, which would end a plain
    // raw string.
    const Case cases[] = {
        {R"({"redemption_url":"https://example.com/r","redemption_code":"ABCD"})", "ABCD", {"https://example.com/r"},
         "OpenUrl\n{\n\tUrl: https://example.com/r\n\tRedemptionCode: ABCD\n\tContext: <Empty>\n}"},
        {R"({"redemption_url":"https://example.com/s"})", "", {"https://example.com/s"},
         "OpenUrl\n{\n\tUrl: https://example.com/s\n\tContext: <Empty>\n}"},
        {R"({"redemption_url":"file:///etc/passwd"})", "", {}, "OpenUrl\n{\n\tUrl: file:///etc/passwd\n\tContext: <Empty>\n}"},
        {R"J({"redemption_url":"javascript:alert(1)","redemption_code":"X"})J", "X", {},
         "OpenUrl\n{\n\tUrl: javascript:alert(1)\n\tRedemptionCode: X\n\tContext: <Empty>\n}"},
    };
    for (auto& c : cases) {
        // The fakes keep what earlier rows left. Without the reset, the second row would find
        // `ABCD` on the clipboard where it expects nothing.
        platform.clipboard->text.clear();
        platform.urlOpener->opened.clear();
        events.events.clear();
        sdk.RedeemPrizeCode(std::make_shared<ZephylCampaignRewardInternal>(campaign, ZephylJson::parse(c.json)));
        EXPECT_EQ(platform.clipboard->text, c.clipboard);
        EXPECT_EQ(platform.urlOpener->opened, c.opened);
        EXPECT_EQ(events.events, std::vector<std::string>{c.event});
    }
    sdk.RedeemPrizeCode(nullptr);   // nothing to redeem: a warning, no crash
}

TEST_F(Facade, TheEmailRequestIsReportedAsAUIEventFirst) {
    auto& sdk = Create();
    sdk.RequestRedemptionEmail(std::string("u"), std::string("c7"), std::string("me@example.com"), nullptr);
    // Checked without pumping, so the event must have been sent inside the call, ahead of any
    // answer.
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0],
              "RequestData\n{\n\tRequestDataDescriptor: RedemptionEmail\n\tCampaignIds: { c7 }\n\tIntegerValue: 1\n\tContext: <Empty>\n}");
}

TEST_F(Facade, InGameAdAnswersHandOverTheirThresholds) {
    auto& sdk = Create();
    auto& local = *sdk.localTestApi();
    // The area is a fraction of the screen: 0.03 is logged as 3.00%, and 12.5 further down as
    // 1,250.00%. A limit that is switched off is logged as `Not required`.
    local.ScreenTimeImpressionMinScreenArea = 0.03;
    local.ScreenTimeImpressionMaxAngleEnabled = false;
    local.ScreenTimeImpressionMaxDistanceEnabled = false;
    Got ads;
    sdk.RequestInGameAds(std::nullopt, ZephylInGameAdType::LocalTest, std::vector<std::string>{"TestSquare"},
                         [&](auto& u, auto& infos, Code code, auto& message) { ads = {true, code, message, IdsOf(infos), u}; });
    Until([&] { return ads.done; });
    EXPECT_TRUE(log.Contains("Updating impression thresholds: Min screen area = 3.00%; Max distance = Not required; Max angle = Not required"));
    EXPECT_FALSE(ZephylInGameAdImpressionTrackerSettings::ScreenTimeImpressionMaxAngleEnabled);
    // No user id was passed, so the answer must bring one of 32 characters.
    EXPECT_TRUE(ads.user && ads.user->size() == 32);

    local.ScreenTimeImpressionMinScreenArea = 12.5;
    local.ScreenTimeImpressionMaxAngleEnabled = true;
    local.ScreenTimeImpressionMaxDistanceEnabled = true;
    // The distance is logged without digit grouping, as 1234.5, unlike the percentage beside it.
    local.ScreenTimeImpressionMaxDistance = 1234.5f;
    ads = {};
    sdk.RequestInGameAds(std::string("u"), ZephylInGameAdType::LocalTest, std::nullopt,
                         [&](auto& u, auto& infos, Code code, auto& message) { ads = {true, code, message, IdsOf(infos), u}; });
    Until([&] { return ads.done; });
    EXPECT_TRUE(log.Contains("Updating impression thresholds: Min screen area = 1,250.00%; Max distance = 1234.5; Max angle = 55deg"));
    EXPECT_TRUE(ZephylInGameAdImpressionTrackerSettings::ScreenTimeImpressionMaxAngleEnabled);
    // The tracker settings are static and outlive the fixture, and `TearDown` does not touch them.
    // They are set by hand here so that the values of this test do not leak into later ones.
    ZephylInGameAdImpressionTrackerSettings::ScreenTimeImpressionMaxAngleEnabled = true;
    ZephylInGameAdImpressionTrackerSettings::ScreenTimeImpressionMaxDistanceEnabled = false;
    ZephylInGameAdImpressionTrackerSettings::ScreenTimeImpressionMaxDistance = 100;
    ZephylInGameAdImpressionTrackerSettings::ScreenTimeImpressionMinScreenArea = 0.03;
}
