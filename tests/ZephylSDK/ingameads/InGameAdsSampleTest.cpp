/*
 * Runs the sample scene and its helper components the way a player would, through the Load button
 * and pointer events, and checks what they show. The scene test follows one path: the button makes
 * the director load test creatives, the groups put them on surfaces and rotate them, and the debug
 * display lists the impressions as they are pushed. The other tests take single pieces without the
 * scene: the file name shown for a creative, and the limits of the joystick and touch rotation.
 * The scene test leaves a facade and static textures behind, which it removes itself while its
 * World is still alive.
 */
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/core/records/ZephylInGameAdAssetDataInternal.h"
#include "ZephylSDK/ingameads/sample/InGameAdSampleDebugImpressionDisplay.h"
#include "ZephylSDK/ingameads/sample/InGameAdSampleDirector.h"
#include "ZephylSDK/ingameads/sample/InGameAdSampleMovement.h"
#include "ZephylSDK/ingameads/sample/InGameAdsSampleScene.h"
#include "ZephylSDK/ingameads/surfaces/ZephylInGameAdGroup.h"
#include "ZephylSDK/support/Pump.h"
#include "engine/core/Runtime.h"
#include "engine/testing/FakePlatform.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;

TEST(InGameAdsSample, LoadShowsTheTestCreativesRotatingOnTheSurfaces) {
    engine::testing::World world;
    engine::testing::FakePlatform platform;
    InGameAdsSampleScene::Register();
    world.LoadScene(InGameAdsSampleScene::SceneName);
    world.Frames(2);
    auto& runtime = engine::Runtime::current();
    auto* director = runtime.FindObjectOfType<InGameAdSampleDirector>();
    ASSERT_TRUE(director);
    EXPECT_EQ(director->_statusText->text, "No in-game ads loaded.");
    engine::EventSystem::current().Submit(director->_loadButton->gameObject());   // the Load button
    // Waiting for the text to leave "Loading..." works only because the button press sets that
    // text at once. If it still read "No in-game ads loaded." here, the pump would end immediately
    // and the next check would fail.
    ASSERT_TRUE(zephyl_test::PumpUntil(world, [&] { return director->_statusText->text != "Loading in-game ads..."; }));
    EXPECT_EQ(director->_statusText->text, "Loaded in-game ads successfully.");
    EXPECT_EQ(ZephylInGameAds::ImpressionUserId(), "sample-user");
    auto groups = runtime.FindObjectsOfType<ZephylInGameAdGroup>();
    ASSERT_EQ(groups.size(), 2u);
    for (auto* group : groups) EXPECT_TRUE(group->configured()) << group->gameObject().name;

    auto* display = runtime.FindObjectOfType<InGameAdSampleDebugImpressionDisplay>();
    world.Frames(3);
    ASSERT_FALSE(display->impressionInfos().empty());   // the loads and the first screen times, as they happen
    EXPECT_EQ(display->labelCount(), display->impressionInfos().size());
    // Steps one second at a time and stops at the first surface that has moved past its first
    // creative. The longest creative takes 10 s and the transition 2 s, so 12 s are enough and 25
    // s leave a margin.
    bool rotated = false;
    for (int second = 0; second < 25 && !rotated; ++second) {
        world.RunFor(1.0);
        for (auto* group : groups)
            for (auto& p : *group->adProgresses()) rotated |= p.TextureIndex > 0;
    }
    EXPECT_TRUE(rotated);   // creatives last 3 to 10 s, then a 2 s transition
    // Just over the one second an entry stays listed. The groups keep running meanwhile, so a few
    // fresh entries may have come in, which is why the check allows two instead of demanding an
    // empty list.
    world.RunFor(1.1);
    EXPECT_LE(display->impressionInfos().size(), 2u);   // a second after their push they are gone again
    if (auto* facade = ZephylConnectInternal::baseInstance.get()) engine::GameObject::DestroyImmediate(&facade->gameObject());
    ZephylInGameAdLoader::DestroyInGameAdTextures();
}

TEST(InGameAdsSample, ImpressionTextsNameTheCreativesFile) {
    auto asset = ZephylInGameAdAssetDataInternal(std::string("s"), ZephylJson::parse(R"({"campaign_id":"c","asset_image":"https://a/b/pic.png"})"));
    EXPECT_EQ(InGameAdSampleDebugImpressionDisplay::GetAdAssetName(&asset), "pic.png");
    auto bare = ZephylInGameAdAssetDataInternal(std::string("s"), ZephylJson::parse(R"({"campaign_id":"c"})"));
    EXPECT_EQ(InGameAdSampleDebugImpressionDisplay::GetAdAssetName(&bare), "");
}

TEST(InGameAdsSample, TheJoystickAndTheTouchRotationStayWithinTheirLimits) {
    engine::testing::World world;
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();   // no reference resolution: scale factor 1
    auto& target = engine::GameObject::Create("Target");
    auto& pad = engine::GameObject::Create("Pad", &canvas.transform());
    pad.AddComponent<engine::RectTransform>();
    auto& joystick = pad.AddComponent<InGameAdSampleMovement>();
    joystick.Target = &target;
    engine::PointerEventData e;
    e.position = {100, 100};
    joystick.OnPointerDown(e);
    e.position = {380, 100};   // 280 units: twice the full length
    joystick.OnDrag(e);
    // The drag from x 100 to x 380 is 280 units against a full length of 140, a raw length of 2
    // that is cut to 1.
    EXPECT_FLOAT_EQ(glm::length(joystick.Direction), 1);
    joystick.OnPointerUp(e);
    EXPECT_EQ(joystick.Direction, glm::vec2(0));

    auto& rotation = pad.AddComponent<InGameAdSampleTouchRotation>();
    rotation.Target = &target;
    e.delta = {0, -5000};   // far more than a quarter turn up
    rotation.OnDrag(e);
    glm::vec3 forward = target.transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.y, -1, 1e-4);   // straight down, and no further
    // A second drag the same way checks that the limit holds for the accumulated angle and not
    // just for one drag. An angle that ran on to 100 degrees would give a y of about -0.985 and
    // miss the tolerance.
    e.delta = {0, -100};
    rotation.OnDrag(e);
    forward = target.transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.y, -1, 1e-4);
}
