/*
 * Runs the impression tracker over simulated frames and checks when an ad counts as seen, how the
 * time is cut into intervals and what reaches the pending events. SetUp installs the handler,
 * builds the facade and makes a scene with a camera; Show() then adds one configured surface.
 * Tests advance the world and read the tracker's state or the handler's cache. The tracker
 * settings are static, so TearDown puts them back for the next test.
 */
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/ingameads/impressions/ZephylInGameAdImpressionEventHandler.h"
#include "ZephylSDK/support/AdSceneKit.h"
#include "engine/platform/Clock.h"
#include "engine/testing/FakePlatform.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using Settings = ZephylInGameAdImpressionTrackerSettings;

namespace {

// The facade (never sending: no backend answers in these tests) with its impression handler,
// a pinned clock, and one group of quads in front of the camera.
struct TrackerTest : ::testing::Test {
    engine::testing::World world;
    engine::testing::FakePlatform platform;
    std::unique_ptr<zephyl_test::PictureProvider> pictures;   // over the facade's own, once it exists
    std::unique_ptr<zephyl_test::AdScene> scene;
    ZephylConnectInternal* sdk = nullptr;
    ZephylInGameAdImpressionEventHandler* handler = nullptr;
    ZephylInGameAds::TexturesPtr set;

    // Order matters: the clock is pinned before anything can read it, and Install runs before the
    // facade exists, because the cast below expects the facade to have this kind of handler. User
    // u1 is the key under which the tests later look up pending events.
    void SetUp() override {
        engine::Clock::Set(engine::DateTime{2026, 5, 4, 12, 0, 0});
        ZephylInGameAdImpressionEventHandler::Install();
        engine::GameObject::Instantiate([](engine::GameObject& o) {
            auto& s = o.AddComponent<ZephylConnectInternal>();
            s._zephylEnvironment = ZephylEnvironment::Test;
            s._testBaseUrl = "https://127.0.0.1:9";   // nothing listens: sends fail and keep the events
            s._requestAdvertisingId = false;
        }, nullptr, "ZephylConnect");
        sdk = ZephylConnectInternal::baseInstance.get();
        handler = dynamic_cast<ZephylInGameAdImpressionEventHandler*>(sdk->inGameAdImpressionEventHandler());
        pictures = std::make_unique<zephyl_test::PictureProvider>();
        ZephylInGameAds::SetImpressionUserId(std::string("u1"));
        scene = std::make_unique<zephyl_test::AdScene>();
    }
    // Runs against the order of SetUp: the scene goes first, then the picture provider and the
    // texture set, and the facade only after them. The angle limit is switched back on and the
    // distance limit off, which is what tests that set neither rely on.
    void TearDown() override {
        scene.reset();
        pictures.reset();
        if (set) ZephylInGameAds::DestroyInGameAdTextures(set);
        if (auto* facade = ZephylConnectInternal::baseInstance.get()) engine::GameObject::DestroyImmediate(&facade->gameObject());
        ZephylConnectInternal::GetOrAddInGameAdImpressionEventHandler = nullptr;
        ZephylInGameAds::SetImpressionUserId(std::nullopt);
        Settings::ScreenTimeImpressionMaxAngleEnabled = true;
        Settings::ScreenTimeImpressionMaxDistanceEnabled = false;
        engine::Clock::Release();
    }

    // One surface of one creative (or `assets`), configured.
    ZephylInGameAd& Show(glm::vec2 extents, glm::vec3 position = {0, 0, 0}, float yaw = 0,
                         const std::string& assets = R"([{"campaign_id":"c1","asset_image":"https://img/a.png","display_duration":100}])") {
        set.reset();
        // The texture is named "Board" like the scene group made below, which ties the set to the
        // group. The callback stores the set in the fixture so that TearDown can give it back.
        ZephylInGameAds::CreateInGameAdTexturesAsync(zephyl_test::InfoFromJson(zephyl_test::AdTextureJson("Board", 1, assets)),
                                                     [&](const ZephylInGameAds::TexturesPtr& s) { set = s; }, 4,
                                                     ZephylInGameAdTextureFlags::None);
        auto& group = scene->Group("Board");
        auto& ad = scene->Surface(nullptr, 0, extents, position, yaw);
        // The surface joins Ads before Configure, the last step, so that the group already holds
        // it when it configures.
        group.Ads.emplace_back(&ad);
        group.Configure();
        return ad;
    }
    // Joins the intervals of all of u1's events in list order. A user without a pending list gives
    // an empty result, not a failure.
    std::vector<ZephylInGameAdImpressionEvent::ScreenTime> Intervals() {
        std::vector<ZephylInGameAdImpressionEvent::ScreenTime> all;
        if (auto list = handler->cache()->FindPendingEvents("u1"))
            for (auto& e : *list) all.insert(all.end(), e->ScreenTimes.begin(), e->ScreenTimes.end());
        return all;
    }
};

} // namespace

TEST_F(TrackerTest, VisibilityFollowsAreaAngleSidesAndDistance) {
    // A 1.6 x 1.6 quad 10 units away covers 3.4 % of the 540 x 960 screen; 1.2 x 1.2 covers 1.9 %.
    struct Case {
        const char* what;
        // Half sizes: 0.8 gives the 1.6 wide quad. 1.6 gives a quad 3.2 wide with four times the
        // area, about 13.6 % of the screen, and still near 6.8 % when turned by 60 degrees. Size
        // therefore does not decide the last four cases.
        glm::vec2 extents;
        float yaw;
        // Off for the quad seen from behind, so the side alone has to rule it out there.
        bool angleLimit;
        bool distanceLimit;
        bool visible;
    } cases[] = {
        {"3 % of the screen, facing the camera", {0.8f, 0.8f}, 0, true, false, true},
        {"2 % of the screen", {0.6f, 0.6f}, 0, true, false, false},
        {"turned 60 degrees with a 55 degree limit", {1.6f, 1.6f}, 60, true, false, false},
        {"turned 60 degrees with no angle limit", {1.6f, 1.6f}, 60, false, false, true},
        {"seen from behind", {1.6f, 1.6f}, 180, false, false, false},
        {"beyond the maximum distance", {1.6f, 1.6f}, 0, true, true, false},
    };
    for (const auto& c : cases) {
        Settings::ScreenTimeImpressionMaxAngleEnabled = c.angleLimit;
        Settings::ScreenTimeImpressionMaxDistanceEnabled = c.distanceLimit;
        // Less than the 10 units between camera and quad, but it counts only in the last case,
        // which switches the distance limit on.
        Settings::ScreenTimeImpressionMaxDistance = 5;
        auto& ad = Show(c.extents, {0, 0, 0}, c.yaw);
        world.Frames(2);
        EXPECT_EQ(ad.EnsureImpressionTracker().IsScreenTimeImpressionActive(), c.visible) << c.what;
        // Group and surface are removed after each case, so the next one is measured with a single
        // quad in front of the camera.
        for (auto* group : engine::Runtime::current().FindObjectsOfType<ZephylInGameAdGroup>()) engine::GameObject::DestroyImmediate(&group->gameObject());
        engine::GameObject::DestroyImmediate(&ad.gameObject());
    }
}

TEST_F(TrackerTest, OnlyRenderedImpressionCamerasCount) {
    auto& ad = Show({1.6f, 1.6f});
    auto& tracker = ad.EnsureImpressionTracker();
    world.Frames(2);
    EXPECT_TRUE(tracker.IsScreenTimeImpressionActive());
    scene->camera->SetEnabled(false);   // disabled: not rendered, even though the ad is in front of it
    world.Frames(1);
    EXPECT_FALSE(tracker.IsScreenTimeImpressionActive());
    // The camera is enabled again first, so the next false result comes from the missing
    // impression camera and not from a disabled one.
    scene->camera->SetEnabled(true);
    ZephylInGameAds::SetImpressionCamera(nullptr);   // no impression camera at all
    world.Frames(1);
    EXPECT_FALSE(tracker.IsScreenTimeImpressionActive());
}

TEST_F(TrackerTest, ALongLookIsCutIntoThirtySecondIntervals) {
    auto& ad = Show({1.6f, 1.6f});
    // 75 seconds give two full intervals of 30000 ms and a rest of 15000 ms, which stays open
    // until the pause closes it.
    world.RunFor(75.0);
    world.runtime().SetApplicationPaused(true);   // ends the running interval and writes the file
    auto intervals = Intervals();
    ASSERT_EQ(intervals.size(), 3u);
    EXPECT_NEAR(double(intervals[0].EndTimeMilliseconds - intervals[0].StartTimeMilliseconds), 30000, 20);
    EXPECT_NEAR(double(intervals[1].EndTimeMilliseconds - intervals[1].StartTimeMilliseconds), 30000, 20);
    EXPECT_NEAR(double(intervals[2].EndTimeMilliseconds - intervals[2].StartTimeMilliseconds), 15000, 60);
    // The pause leaves the tracker inactive, so no fourth interval is running.
    EXPECT_FALSE(ad.EnsureImpressionTracker().IsScreenTimeImpressionActive());
    auto file = engine::Files::ReadAll(ZephylInGameAdImpressionEventHandler::PendingEventsFilePath());
    ASSERT_TRUE(file);
    EXPECT_NE(file->find("ldc\t1\n"), std::string::npos);   // the load, counted once
    size_t sct = 0;
    // The leading newline ties the match to the start of a line. No sct line can be missed that
    // way, because the file begins with a uid line. Going on from at + 1 steps past the match just
    // found.
    for (size_t at = file->find("\nsct\t"); at != std::string::npos; at = file->find("\nsct\t", at + 1)) ++sct;
    EXPECT_EQ(sct, 3u);
}

// A test creative goes through the same start and end notifications as a real one, but leaves u1
// without a pending list, not merely with an empty one.
TEST_F(TrackerTest, TestCreativesAreMeasuredButNeverReported) {
    auto& ad = Show({1.6f, 1.6f}, {0, 0, 0}, 0,
                    R"([{"campaign_id":"c1","use_test_texture":"true","test_texture_index":0,"test_texture_width":64,"test_texture_height":64,"display_duration":100}])");
    int starts = 0, ends = 0;
    // The counters are attached after Show but before the first frame runs, so the start is not
    // missed.
    auto a = ad.EnsureImpressionTracker().OnStartScreenTimeImpression().Add([&](auto&) { ++starts; });
    auto b = ad.EnsureImpressionTracker().OnEndScreenTimeImpression().Add([&](auto&) { ++ends; });
    ad.EnsureImpressionTracker().StartScreenTimeImpressionHandling();
    world.Frames(3);
    // One start for three frames: an impression that goes on is not announced again in each frame.
    EXPECT_EQ(starts, 1);
    ad.EnsureImpressionTracker().StopScreenTimeImpressionHandling(true);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(handler->cache()->FindPendingEvents("u1"));
}

TEST_F(TrackerTest, ATransitionEndsTheIntervalAndTheNextCreativeStartsAnother) {
    // The shader is named before Show configures the surface, since transitions depend on it; the
    // ASSERT below stops the test if they are off.
    scene->material->shader = ZephylTextureTransitionUtils::TextureTransitionShaderName;
    auto& ad = Show({1.6f, 1.6f}, {0, 0, 0}, 0,
                    R"([{"campaign_id":"c1","asset_image":"https://img/a.png","display_duration":1},)"
                    R"({"campaign_id":"c2","asset_image":"https://img/b.png","display_duration":1,"click_url":"https://click/b"}])");
    ASSERT_TRUE(ad.TransitionsEnabled());
    auto& tracker = ad.EnsureImpressionTracker();
    world.Frames(2);
    ASSERT_TRUE(tracker.IsScreenTimeImpressionActive());
    // Each creative shows for 1 second. During the transition no creative is active, so neither
    // may collect screen time.
    world.RunFor(1.0);   // the first creative's time is up: the transition runs
    EXPECT_FALSE(tracker.IsScreenTimeImpressionActive());
    EXPECT_FALSE(tracker.ActiveAdAsset());
    world.RunFor(2.1);   // the transition is over: the second creative shows
    EXPECT_TRUE(tracker.IsScreenTimeImpressionActive());
    ASSERT_TRUE(tracker.ActiveAdAsset());
    EXPECT_EQ(tracker.ActiveAdAsset()->campaignId(), "c2");
    // The click handler has to move on together with the tracker, or a click would be credited to
    // a creative that is no longer shown.
    EXPECT_EQ(ad.EnsureClickHandler().ActiveAdAsset, tracker.ActiveAdAsset());
    auto list = handler->cache()->FindPendingEvents("u1");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);   // both creatives were loaded (transitions on), the first one's interval kept
    EXPECT_EQ((*list)[0]->ScreenTimes.size(), 1u);
}

TEST_F(TrackerTest, TheDebugSwitchMeasuresEverySideOfEveryCamera) {
    // The switch is static and is turned off again in the test's last step, which also shows that
    // one frame later the debug data is empty.
    ZephylInGameAdImpressionTracker::GlobalDebugVisualizeImpressions = true;
    auto& ad = Show({1.6f, 1.6f}, {0, 0, 0}, 60);   // turned too far for the angle limit
    world.Frames(2);
    auto& tracker = ad.EnsureImpressionTracker();
    ASSERT_EQ(tracker.GetDebugImpressionData().size(), 1u);
    auto data = tracker.GetDebugImpressionData()[0];
    // The flags name the sides that count, while area and angle are filled in regardless. At 60
    // degrees with the limit on, no bit is set; with the limit off, bit 0 is.
    EXPECT_EQ(data.ImpressionSideFlags, 0);
    EXPECT_NEAR(data.ScreenAreasAndAngles[0].Angle, 60, 1);   // measured although it does not count
    EXPECT_GT(data.ScreenAreasAndAngles[0].Area, 0.03);
    EXPECT_FALSE(tracker.IsScreenTimeImpressionActive());
    Settings::ScreenTimeImpressionMaxAngleEnabled = false;
    world.Frames(2);
    // `data` is a copy, so it has to be fetched again after the new frames.
    data = tracker.GetDebugImpressionData().at(0);
    EXPECT_NE(data.ImpressionSideFlags & 1, 0);
    EXPECT_TRUE(tracker.IsScreenTimeImpressionActive());
    ZephylInGameAdImpressionTracker::GlobalDebugVisualizeImpressions = false;
    world.Frames(1);
    EXPECT_TRUE(tracker.GetDebugImpressionData().empty());
}
