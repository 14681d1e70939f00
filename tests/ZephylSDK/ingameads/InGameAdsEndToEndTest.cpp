// The in-game ads against a loopback HTTPS backend and picture server: the real facade with
// its media cache, loader, groups, surfaces, trackers and impression handler, with the clock
// pinned.
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/core/cache/ZephylAssetCache.h"
#include "ZephylSDK/core/web/ZephylWeb.h"
#include "ZephylSDK/core/web/ZephylWebFramework.h"
#include "ZephylSDK/ingameads/NativeAdvertisingId.h"
#include "ZephylSDK/ingameads/impressions/ZephylInGameAdImpressionEventHandler.h"
#include "ZephylSDK/ingameads/textures/ZephylInGameAdLoader.h"
#include "ZephylSDK/support/AdSceneKit.h"
#include "ZephylSDK/support/MediaTestKit.h"
#include "ZephylSDK/support/MediaTestServer.h"
#include "ZephylSDK/support/Pump.h"
#include "ZephylSDK/support/ZephylTestServer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/testing/FakePlatform.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace QuillfenZephylSDK;
using engine::GameObject;
using nlohmann::json;
using zephyl_test::PumpUntil;

namespace {

const char* ImpressionsPath = "/notifications/analytics/in_game_ads_impressions";
const char* Accepted = R"({"response_code":"I_OK","message":"ok"})";

// The secure backend, trusted by the SDK's web layer for the test's lifetime.
struct Backend {
    // The certificate is declared before the server because members are built in order and the
    // server is constructed from it; they are torn down in reverse.
    zephyl_test::TestCertificate certificate;
    zephyl_test::ZephylTestServer server{certificate};
    // The web framework is process-wide, so the destructor puts a default one back. The tests
    // declare Backend before the World and Cleanup, which means it is destroyed last and the SDK
    // objects are gone before the server stops.
    Backend() { ZephylWeb::SetFramework(std::make_shared<ZephylWebFramework>(certificate.cert().string())); }
    ~Backend() { ZephylWeb::SetFramework(std::make_shared<ZephylWebFramework>()); }

    // Parses each impression request the server has recorded, in the order of its list, so at(0)
    // is the first send and at(1) the next. Requests to other paths, such as the ad distribution
    // or tracking ones, are left out.
    std::vector<json> ImpressionBodies() const {
        std::vector<json> bodies;
        for (auto& r : server.Requests())
            if (r.path == ImpressionsPath) bodies.push_back(json::parse(r.body));
        return bodies;
    }
    size_t Count(const std::string& path) const {
        size_t n = 0;
        // The comparison binds tighter than the addition, so each matching request adds 1 and any
        // other adds 0.
        for (auto& r : server.Requests()) n += r.path == path;
        return n;
    }
};

// Installs the impression handler and the advertising id provider before the facade object is
// created, then fills in its settings through the creation callback. The returned reference
// belongs to the scene object registered as baseInstance, so it is valid only until Cleanup
// destroys that object.
ZephylConnectInternal& MakeFacade(const Backend& backend) {
    ZephylInGameAdImpressionEventHandler::Install();
    NativeAdvertisingId::Install();
    GameObject::Instantiate([&](GameObject& o) {
        auto& s = o.AddComponent<ZephylConnectInternal>();
        s._zephylEnvironment = ZephylEnvironment::Test;
        s._testBaseUrl = backend.server.BaseUrl();
        s._campaignKeyTest = "k";
        s._gameName = "korvella";
    }, nullptr, "ZephylConnect");
    return *ZephylConnectInternal::baseInstance.get();
}

// The cast relies on MakeFacade having installed this handler type; call it only with a facade
// made there.
ZephylInGameAdImpressionEventHandler& HandlerOf(ZephylConnectInternal& sdk) {
    return *dynamic_cast<ZephylInGameAdImpressionEventHandler*>(sdk.inGameAdImpressionEventHandler());
}

// Only the interval varies. User, session, surface and campaign are the same in each call, so
// intervals pushed before a send gather in one event: the restart test pushes two and finds one
// event with two screen times.
void Push(ZephylConnectInternal& sdk, int64_t start, int64_t end) {
    sdk.PushInGameAdScreenTimeImpression("u1", "sess1", "Board", "sid0", "Board0", "c1", "https://img/a.png", std::nullopt, start, end);
}

// Puts back the state that outlives a test: disk cache, facade, static hooks, impression user,
// loaded textures and clock. Declare it after the World, so that its destructor runs while the
// runtime that owns the facade object still exists. Its constructor also clears the disk state, so
// a file a test wants to start with must be written after it.
struct Cleanup {
    Cleanup() { ZephylAssetCache::ResetDiskState(); }
    ~Cleanup() {
        ZephylAssetCache::ResetDiskState();
        if (auto* facade = ZephylConnectInternal::baseInstance.get()) GameObject::DestroyImmediate(&facade->gameObject());
        ZephylConnectInternal::GetOrAddInGameAdImpressionEventHandler = nullptr;
        IZephylAdvertisingIdProvider::Install(nullptr);
        ZephylInGameAds::SetImpressionUserId(std::nullopt);
        ZephylInGameAdLoader::DestroyInGameAdTextures();
        engine::Clock::Release();
    }
};

} // namespace

TEST(InGameAdsEndToEnd, AdsLoadShowAndAreReportedEveryThirtySeconds) {
    Backend backend;
    auto& server = backend.server;
    zephyl_test::MediaTestServer media;
    const std::string picture = media.Serve("/a.png", zephyl_test::PngBytes(64, 64));
    const std::string track = server.Url("/track/1");
    server.Reply("/ad_distribution/in_game_ads", 200,
                 R"({"response_code":"I_OK","user_id":"u1","session_id":"sess1","ad_settings":{"min_screen_area":0.03},"data":[)" +
                     zephyl_test::AdTextureJson("Board", 1, R"([{"campaign_id":"c1","asset_image":")" + picture +
                                                            R"(","display_duration":100,"impression_urls":[")" + track +
                                                                R"(","file:///etc/passwd"]}])") + "]}");
    server.Reply(ImpressionsPath, 200, Accepted);
    server.Reply("/track/1", 200, "", "text/plain");
    engine::testing::World world;
    engine::testing::FakePlatform platform;
    engine::testing::LogCapture log;
    Cleanup cleanup;
    // The start timestamp is checked exactly further down, which only a pinned clock allows.
    engine::Clock::Set(engine::DateTime{2026, 5, 4, 12, 0, 0});
    auto& sdk = MakeFacade(backend);
    zephyl_test::AdScene scene;

    auto& loader = GameObject::Create("Loader").AddComponent<ZephylInGameAdLoader>();
    // An optional tells "no answer yet" from "answered with failure", so the pump ends on either
    // and the next assertion reports which it was.
    std::optional<bool> loaded;
    loader.LoadInGameAds(std::string("u1"), {"Board"}, [&](const ZephylText& user, bool ok) {
        loaded = ok;
        ZephylInGameAds::SetImpressionUserId(user);
    });
    ASSERT_TRUE(PumpUntil(world, [&] { return loaded.has_value(); }));
    ASSERT_TRUE(*loaded);
    auto set = ZephylInGameAds::GetExistingInGameAdTextures(std::string("Board"));
    ASSERT_TRUE(set && set->TexturesWithAssets);
    EXPECT_EQ((*set->TexturesWithAssets)[0].Texture->GetPixel(32, 32), (engine::Color32{200, 10, 10, 255}));   // the served picture
    auto& group = scene.Group("Board");
    auto& ad = scene.Surface(nullptr, 0, {1.6f, 1.6f});
    // The surface has to be in the group's list before Configure runs.
    group.Ads.emplace_back(&ad);
    group.Configure();   // the load impression goes into the pending events now
    ASSERT_TRUE(group.configured());

    world.RunFor(10.0);
    ad.gameObject().SetActive(false);   // out of sight: the interval ends
    ASSERT_TRUE(PumpUntil(world, [&] { return !backend.ImpressionBodies().empty(); }));
    auto body = backend.ImpressionBodies().at(0);
    EXPECT_EQ(body["user_id"], "u1");
    EXPECT_EQ(body["key"], "k");
    ASSERT_EQ(body["events"].size(), 1u);
    auto e = body["events"][0];
    EXPECT_EQ(e["texture_id"], "Board");
    EXPECT_EQ(e["surface_id"], "sid0");
    EXPECT_EQ(e["game_object_name"], "Board0");
    EXPECT_EQ(e["campaign_id"], "c1");
    EXPECT_EQ(e["session_id"], "sess1");
    EXPECT_EQ(e["load_count"], 1);
    ASSERT_EQ(e["screen_times"].size(), 1u);
    const int64_t start = e["screen_times"][0]["start_timestamp"], end = e["screen_times"][0]["end_timestamp"];
    EXPECT_EQ(start, 1777896000000);   // the pinned clock
    // Ten seconds of world time are 10000 ms; the tolerance of 40 ms leaves room for the interval
    // opening or closing on a frame boundary.
    EXPECT_NEAR(double(end - start), 10000, 40);

    // Accepted: nothing pending, in memory or in the file, and nothing is sent again.
    ASSERT_TRUE(PumpUntil(world, [&] {
        auto list = HandlerOf(sdk).cache()->FindPendingEvents("u1");
        return !list || list->empty();
    }));
    // The fallback "?" keeps a file that can't be read from passing as an empty one: the file has
    // to exist and hold nothing.
    EXPECT_EQ(engine::Files::ReadAll(ZephylInGameAdImpressionEventHandler::PendingEventsFilePath()).value_or("?"), "");
    // One second more than the thirty second cycle, so another send would have happened if
    // anything were still pending.
    world.RunFor(31.0);
    EXPECT_EQ(backend.ImpressionBodies().size(), 1u);
    // The tracking URL: once at the load and once after the first screen time; never a file URL.
    ASSERT_TRUE(PumpUntil(world, [&] { return backend.Count("/track/1") == 2; }));
    EXPECT_TRUE(log.Contains("Tracking URL skipped: it is not an http or https URL."));
}

TEST(InGameAdsEndToEnd, WhatArrivesWhileASendIsOutStaysForTheNextSend) {
    Backend backend;
    // Atomic because the server's handler reads it on another thread while the test thread writes
    // it. Until it turns true the handler holds its reply back, which keeps the send in flight for
    // as long as the test needs.
    std::atomic<bool> release{false};
    backend.server.On(ImpressionsPath, [&](const httplib::Request&, httplib::Response& res) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        res.set_content(Accepted, "application/json");
    });
    engine::testing::World world;
    engine::testing::FakePlatform platform;
    Cleanup cleanup;
    auto& sdk = MakeFacade(backend);
    auto& handler = HandlerOf(sdk);
    world.Frames(2);   // the handler's first cycle finds nothing to send

    Push(sdk, 1000, 2000);
    handler.SendPendingEvents();
    ASSERT_TRUE(PumpUntil(world, [&] { return backend.server.RequestCount() == 1; }));
    // The id is copied because the list changes once the reply is in. It is what later tells the
    // sent event from the one that replaces it.
    const std::string sentId = (*handler.cache()->FindPendingEvents("u1"))[0]->EventId;
    Push(sdk, 3000, 4000);   // arrives while the request is out
    sdk.PushInGameAdLoadImpression("u1", "sess1", "Board", "sid0", "Board0", "c1", "https://img/a.png", std::nullopt);
    handler.SendPendingEvents();   // the user's send is still out: not sent again
    world.Frames(3);
    EXPECT_EQ(backend.server.RequestCount(), 1u);
    release = true;
    // The list can be indexed without an empty check because the second interval and the load came
    // in during the send. Once the reply is accepted they remain as an event with a new id, and
    // that change of id ends the wait.
    ASSERT_TRUE(PumpUntil(world, [&] { return (*handler.cache()->FindPendingEvents("u1"))[0]->EventId != sentId; }));

    auto list = *handler.cache()->FindPendingEvents("u1");
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0]->ScreenTimes.size(), 1u);
    EXPECT_EQ(list[0]->ScreenTimes[0].StartTimeMilliseconds, 3000);
    EXPECT_EQ(list[0]->LoadCount, 1);
    // The request body was fixed when it was sent: it holds only the interval from 1000 to 2000
    // and a load count of 0, although the load was pushed before the reply arrived.
    auto first = backend.ImpressionBodies().at(0)["events"][0];
    EXPECT_EQ(first["event_id"], sentId);
    EXPECT_EQ(first["screen_times"].size(), 1u);
    EXPECT_EQ(first["load_count"], 0);

    handler.SendPendingEvents();
    ASSERT_TRUE(PumpUntil(world, [&] { return handler.cache()->FindPendingEvents("u1")->empty(); }));
    auto second = backend.ImpressionBodies().at(1)["events"][0];
    EXPECT_NE(second["event_id"], sentId);
    ASSERT_EQ(second["screen_times"].size(), 1u);
    EXPECT_EQ(second["screen_times"][0]["start_timestamp"], 3000);
    EXPECT_EQ(second["load_count"], 1);
}

// Three scopes play three runs of the game against one backend. Leaving a scope wipes the disk
// state through Cleanup, so the pending events file is carried from one run to the next in a
// string.
TEST(InGameAdsEndToEnd, AKillAndRestartLosesNothingAndSendsNothingTwice) {
    Backend backend;
    std::atomic<bool> accept{false};
    backend.server.On(ImpressionsPath, [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(accept ? Accepted : R"({"response_code":"E_UNKNOWN","message":"try later"})", "application/json");
    });
    std::string survivor;   // the file as a kill leaves it
    {
        engine::testing::World world;
        engine::testing::FakePlatform platform;
        Cleanup cleanup;
        auto& sdk = MakeFacade(backend);
        Push(sdk, 1000, 2000);
        Push(sdk, 5000, 9000);
        // Both intervals are pushed before the first frame runs, so a single request carries them.
        // The error code in the reply means they have to stay pending.
        ASSERT_TRUE(PumpUntil(world, [&] { return backend.ImpressionBodies().size() == 1; }));   // refused: kept
        world.Frames(3);
        world.runtime().SetApplicationFocused(false);
        world.runtime().SetApplicationPaused(true);   // written whatever the focus
        // Read inside the scope, because Cleanup resets the disk state on the way out.
        survivor = engine::Files::ReadAll(ZephylInGameAdImpressionEventHandler::PendingEventsFilePath()).value_or("");
    }
    ASSERT_NE(survivor.find("sct\t5000\t9000\n"), std::string::npos);
    accept = true;
    std::string after;
    {
        engine::testing::World world;
        engine::testing::FakePlatform platform;
        Cleanup cleanup;
        // This has to come after Cleanup, whose constructor clears the disk state, and before
        // MakeFacade, whose handler picks the file up when it starts.
        ASSERT_TRUE(engine::Files::WriteAll(ZephylInGameAdImpressionEventHandler::PendingEventsFilePath(), survivor));
        auto& sdk = MakeFacade(backend);
        ASSERT_TRUE(PumpUntil(world, [&] { return backend.ImpressionBodies().size() == 2; }));   // sent at once on start
        ASSERT_TRUE(PumpUntil(world, [&] {
            auto list = HandlerOf(sdk).cache()->FindPendingEvents("u1");
            return !list || list->empty();
        }));
        after = engine::Files::ReadAll(ZephylInGameAdImpressionEventHandler::PendingEventsFilePath()).value_or("?");
    }
    auto resent = backend.ImpressionBodies().at(1)["events"];
    ASSERT_EQ(resent.size(), 1u);
    EXPECT_EQ(resent[0]["screen_times"].size(), 2u);
    EXPECT_EQ(after, "");
    {
        engine::testing::World world;
        engine::testing::FakePlatform platform;
        Cleanup cleanup;
        ASSERT_TRUE(engine::Files::WriteAll(ZephylInGameAdImpressionEventHandler::PendingEventsFilePath(), after));
        MakeFacade(backend);
        world.RunFor(31.0);
    }
    // One refused request and one accepted one. The third run started from an empty file and added
    // none in 31 seconds.
    EXPECT_EQ(backend.ImpressionBodies().size(), 2u);
}
