/*
 * Checks how ad surfaces and their groups work on a shared material, along with the mesh helpers
 * and the advertising id request. A fixture builds one texture set with two surfaces and two
 * creatives; a test then adds surfaces to a group and calls Configure, which claims the material,
 * assigns the atlas textures and remaps the surface meshes. From there the tests follow release
 * and restoring, the fallback without the transition shader, and taps from pointer input to the
 * opened link. The order matters: surfaces join the group before Configure, and groups go before
 * the textures they show.
 */
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/ingameads/NativeAdvertisingId.h"
#include "ZephylSDK/support/AdSceneKit.h"
#include "engine/core/Input.h"
#include "engine/testing/FakePlatform.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using engine::GameObject;

namespace {

// Both creatives show for 3 seconds. Only the first has a web link; the second's javascript link
// is there for the tap test, which expects it to be refused.
const char* TwoCreatives = R"([{"campaign_id":"c1","asset_image":"https://img/a.png","display_duration":3,"click_url":"https://click/a"},)"
                           R"({"campaign_id":"c2","asset_image":"https://img/b.png","display_duration":3,"click_url":"javascript:void"}])";

struct SurfaceTest : ::testing::Test {
    engine::testing::World world;
    engine::testing::FakePlatform platform;
    engine::testing::LogCapture log;
    zephyl_test::PictureProvider pictures;
    zephyl_test::AdScene scene;
    ZephylInGameAds::TexturesPtr set;

    // The tests configure groups without running a frame first, so they count on the callback
    // having filled in the set by the time this constructor returns.
    SurfaceTest() {
        ZephylInGameAds::CreateInGameAdTexturesAsync(zephyl_test::InfoFromJson(zephyl_test::AdTextureJson("Board", 2, TwoCreatives)),
                                                     [&](const ZephylInGameAds::TexturesPtr& s) { set = s; }, 4,
                                                     ZephylInGameAdTextureFlags::None);
    }
    // The groups are destroyed before the texture set, so none is left holding textures that are
    // gone. The body runs before the members are destroyed, so the World is still there to search.
    // The set is checked because it stays null if the callback never delivered one.
    ~SurfaceTest() override {
        for (auto* group : engine::Runtime::current().FindObjectsOfType<ZephylInGameAdGroup>(true)) GameObject::DestroyImmediate(&group->gameObject());
        if (set) ZephylInGameAds::DestroyInGameAdTextures(set);
    }
};

} // namespace

TEST_F(SurfaceTest, ATransitionSurfaceSamplesItsOwnRegionOfTheAtlas) {
    auto& group = scene.Group("Board");
    auto& left = scene.Surface(nullptr, 0, {1, 1}, {-2, 0, 0});
    auto& right = scene.Surface(nullptr, 1, {1, 1}, {2, 0, 0});
    // Kept so that the end of the test can check that Release brings back this very mesh and not
    // an equal copy.
    auto original = left.GetComponent<engine::MeshFilter>()->mesh;
    group.Ads = {engine::Ref<ZephylInGameAd>(&left), engine::Ref<ZephylInGameAd>(&right)};
    group.Configure();
    ASSERT_TRUE(right.TransitionsEnabled());
    const auto& mesh = *right.GetComponent<engine::MeshFilter>()->mesh;
    EXPECT_NE(&mesh, original.get());   // a remapped copy
    // The right half of the atlas, half a percent inside its edges.
    EXPECT_NEAR(mesh.uvs[0][0].x, 0.5f + 0.5f * 0.005f, 1e-6);
    // The far corner: 0.5 + 0.5 * 0.995 = 0.9975. The small inset keeps a surface from sampling
    // its neighbour's half at the shared edge.
    EXPECT_NEAR(mesh.uvs[0][2].x, 0.5f + 0.5f * 0.995f, 1e-6);
    EXPECT_NEAR(mesh.uvs[0][2].y, 0.995f, 1e-6);
    // The fourth UV channel carries the surface's region as x, y, width and height, the same for
    // the whole mesh.
    EXPECT_EQ(mesh.uvs[3][0], glm::vec4(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(mesh.colors[0].r, 1.0f);   // the surface index rides in the red channel
    // Coordinates outside the source rectangle are clamped before they are mapped: -3 becomes
    // 0.005 and lands at 0.5025, 7 becomes 0.995 and stays there because the region has the full
    // height.
    EXPECT_EQ(glm::vec2(ZephylInGameAd::AdjustUV({-3, 7}, {0, 0, 1, 1}, {0.5f, 0, 0.5f, 1})), glm::vec2(0.5f + 0.5f * 0.005f, 0.995f));
    EXPECT_EQ(left.propertyBlockInfo(), right.propertyBlockInfo());   // same kind, no overlay: one block
    EXPECT_EQ(group.transitionInfos()[1], glm::vec4(0, 2, 0, 0));
    EXPECT_EQ(scene.material->GetTexture("_Tex1"), (*set->TexturesWithAssets)[1].Texture);

    world.Frames(2);   // drawn through the registered shader
    // The two surfaces share one property block entry, which goes only when its last user is
    // released. Releasing them one at a time shows both steps.
    left.Release();
    EXPECT_EQ(ZephylInGameAd::PropertyBlockInfos.size(), 1u);   // still used by the right one
    right.Release();
    EXPECT_TRUE(ZephylInGameAd::PropertyBlockInfos.empty());
    EXPECT_EQ(left.GetComponent<engine::MeshFilter>()->mesh, original);   // the default mesh is back
}

TEST_F(SurfaceTest, GroupsClaimTheirMaterialAndPutItsTexturesBack) {
    // A recognisable texture the material has before any group touches it, so that its return can
    // be checked once the owning group is destroyed.
    auto before = zephyl_test::SolidTexture(2, 2, {1, 2, 3, 255});
    scene.material->SetMainTexture(before);
    auto& first = scene.Group("Board");
    auto& ad = scene.Surface(nullptr, 0, {1, 1});
    first.Ads.emplace_back(&ad);
    first.Configure();
    ASSERT_TRUE(first.configured());
    auto& second = scene.Group("Board");
    second.Ads.emplace_back(&scene.Surface(nullptr, 1, {1, 1}));
    second.Configure();
    EXPECT_FALSE(second.configured());
    EXPECT_TRUE(log.Contains("Material AdMaterial is already in use by another ZephylInGameAdGroup."));

    auto& early = scene.Group("Nothing");
    // A material of its own, so that this group isn't refused for the claimed one and gets as far
    // as looking up its textures.
    early.Material = std::make_shared<engine::Material>();
    early.Ads.emplace_back(&scene.Surface(nullptr, 0, {1, 1}));
    early.Configure();
    EXPECT_TRUE(log.Contains("AdGroup_Nothing could not find in-game ad textures with ID Nothing."));

    GameObject::DestroyImmediate(&first.gameObject());
    EXPECT_EQ(scene.material->mainTexture(), before);
    // The material had no second texture before the group configured it, so putting things back
    // means clearing this slot.
    EXPECT_FALSE(scene.material->GetTexture("_Tex1"));
}

TEST_F(SurfaceTest, WithoutTheTransitionShaderOnlyTheFirstAtlasShowsAndNothingRotates) {
    // The shader has to be changed before Configure, which decides there whether transitions are
    // possible.
    scene.material->shader = "Unlit/VertexColor";
    auto& group = scene.Group("Board");
    auto& ad = scene.Surface(nullptr, 0, {1, 1});
    auto original = ad.GetComponent<engine::MeshFilter>()->mesh;
    group.Ads.emplace_back(&ad);
    group.Configure();
    EXPECT_TRUE(log.Contains("AdGroup_Board not using Zephyl/TextureTransition shader. Neither transitions nor overlays will work."));
    EXPECT_FALSE(group.adProgresses());
    EXPECT_FALSE(ad.TransitionsEnabled());
    EXPECT_EQ(ad.GetComponent<engine::MeshFilter>()->mesh, original);
    EXPECT_EQ(scene.material->mainTexture(), (*set->TexturesWithAssets)[0].Texture);
    EXPECT_FALSE(scene.material->GetTexture("_Tex1"));
    // More than three times the 3 second display duration, so a rotating surface would have left
    // the first creative by now.
    world.RunFor(10.0);
    EXPECT_EQ(ad.EnsureClickHandler().ActiveAdAsset->campaignId(), "c1");
}

TEST_F(SurfaceTest, TapsOpenTheShowingCreativesWebLinkOnly) {
    auto& group = scene.Group("Board");
    auto& ad = scene.Surface(nullptr, 0, {1.5f, 1.5f});
    group.Ads.emplace_back(&ad);
    group.Configure();
    auto& click = ad.EnsureClickHandler();
    const glm::vec2 centre{270, 480}, aside{40, 40};
    // Gives the press, the move and the release a frame of their own, as a real touch would. The
    // move is fed only when the two points differ, so equal points make a clean tap and different
    // ones a drag.
    auto tap = [&](glm::vec2 down, glm::vec2 up) {
        engine::Input::FeedPointerDown(0, down);
        world.Frame();
        if (up != down) {
            engine::Input::FeedPointerMove(0, up);
            world.Frame();
        }
        engine::Input::FeedPointerUp(0, up);
        world.Frame();
        world.Frame();
    };
    EXPECT_TRUE(click.HitTest(*scene.camera, centre));
    EXPECT_FALSE(click.HitTest(*scene.camera, aside));
    tap(centre, centre);
    EXPECT_TRUE(platform.urlOpener->opened.empty());   // clicks start switched off
    click.ClicksEnabled = true;
    tap(centre, centre);
    ASSERT_EQ(platform.urlOpener->opened.size(), 1u);
    EXPECT_EQ(platform.urlOpener->opened[0], "https://click/a");
    tap(aside, aside);   // not on the surface
    tap(centre, centre + glm::vec2(20, 0));   // a drag, not a tap
    EXPECT_EQ(platform.urlOpener->opened.size(), 1u);

    auto& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    auto& button = GameObject::Create("Button", &canvasObject.transform());
    auto& rect = button.AddComponent<engine::RectTransform>();
    // Anchors at both corners of the parent with no extra size make the button fill the canvas, so
    // it lies over the ad wherever the tap falls.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.sizeDelta = {0, 0};
    button.AddComponent<engine::Image>();
    tap(centre, centre);
    EXPECT_TRUE(log.Contains("Ad click blocked by Button."));
    // An element on this list no longer blocks the tap, so the same tap as before now opens the
    // link and the count goes from 1 to 2.
    click.IgnoreUIElements.push_back({engine::Ref<GameObject>(&button)});
    tap(centre, centre);
    EXPECT_EQ(platform.urlOpener->opened.size(), 2u);
    GameObject::DestroyImmediate(&canvasObject);

    int custom = 0;
    // A custom action takes the place of opening the link. The count of opened links is still 2 at
    // the end of the test, which covers this tap as well as the refused link.
    click.CustomClickAction = [&] { ++custom; };
    tap(centre, centre);
    EXPECT_EQ(custom, 1);
    click.CustomClickAction = nullptr;
    // The second creative is set directly, which avoids waiting for the rotation to reach it.
    click.ActiveAdAsset = (*set->TextureInfo->surfaces()[0]).assets()[1];   // its link is no web link
    tap(centre, centre);
    EXPECT_EQ(platform.urlOpener->opened.size(), 2u);
    EXPECT_TRUE(log.Contains("Ad click URL not opened: it is not an http or https URL."));
}

TEST(MeshUtils, SidesAndBentMeshes) {
    auto quad = MeshUtils::CreateQuadMesh({1, 1}, {0, 0}, {1, 1});
    EXPECT_EQ(MeshUtils::ApproximateCubeSideFlags(quad.get(), 50), (1 << 0) | (1 << 7));   // Front, and the Back plane from inside

    engine::Mesh tilted;   // a face whose normal is exactly 50 degrees from -z
    // The edges (0, 1, 0) and (cos a, 0, sin a) have the cross product (sin a, 0, -cos a), which
    // is 50 degrees away from -z. The limit passed in is also 50, so the face counts as Front only
    // if the limit itself is included.
    const float a = glm::radians(50.0f);
    tilted.vertices = {{0, 0, 0}, {0, 1, 0}, {std::cos(a), 0, std::sin(a)}};
    tilted.triangles = {0, 1, 2};
    EXPECT_NE(MeshUtils::ApproximateCubeSideFlags(&tilted, 50) & 1, 0);
    // Two indices don't make a whole triangle, which is an argument error and not an empty result.
    tilted.triangles = {0, 1};
    EXPECT_THROW(MeshUtils::ApproximateCubeSideFlags(&tilted, 50), ZephylArgumentError);

    // Without a radius, or without an angle, there is nothing to bend and a plain quad of four
    // vertices comes back.
    EXPECT_EQ(MeshUtils::CreateBentMesh(8, {2, 1}, {0, 0, 1, 1}, 0, 90, 1)->vertices.size(), 4u);
    EXPECT_EQ(MeshUtils::CreateBentMesh(8, {2, 1}, {0, 0, 1, 1}, 0.3f, 0, 1)->vertices.size(), 4u);
    auto bent = MeshUtils::CreateBentMesh(8, {2, 1}, {0, 0, 1, 1}, 0.5f, 90, 1);   // no flat middle left
    // Each segment is a quad with its own four vertices and six indices. Two edges of 8 segments
    // make 16 quads: 64 vertices and 96 indices.
    EXPECT_EQ(bent->vertices.size(), 64u);
    EXPECT_EQ(bent->triangles.size(), 96u);
    for (auto& v : bent->vertices) EXPECT_GE(v.z, -1e-5f);   // convex: the edges bend away from the front
    auto concave = MeshUtils::CreateBentMesh(4, {2, 1}, {0, 0, 1, 1}, 0.25f, 90, -1);
    // With a radius of 0.25 a flat middle remains, which adds one quad: 4 vertices, plus 2 edges *
    // 4 segments * 4 vertices = 32.
    EXPECT_EQ(concave->vertices.size(), 4u + 32u);
    for (auto& v : concave->vertices) EXPECT_LE(v.z, 1e-5f);
}

TEST(NativeAdvertisingId, AnswersFromThePlatformService) {
    engine::testing::FakePlatform platform;
    // Tracking starts as true, so the first false can only have come from the callback. The "?"
    // fallbacks below tell a missing text from an empty one.
    struct Answer {
        std::string id, error;
        bool tracking = true;
    } answer;
    auto ask = [&] {
        return NativeAdvertisingId::RequestAdvertisingIdentifierAsync([&](const ZephylText& id, bool tracking, const ZephylText& error) {
            answer = {id.value_or("?"), error.value_or("?"), tracking};
        });
    };
    EXPECT_TRUE(ask());   // no id on this device
    EXPECT_EQ(answer.id, "");
    EXPECT_FALSE(answer.tracking);
    EXPECT_EQ(answer.error, "This device has no advertising id.");
    platform.advertisingId->info = engine::AdvertisingIdInfo{"ad-1", true};
    ask();
    EXPECT_EQ(answer.id, "ad-1");
    EXPECT_FALSE(answer.tracking);   // limited by the player
    EXPECT_EQ(answer.error, "");
    // The platform reports a limit and the callback reports permission, so the flag arrives
    // inverted: limited gives false, not limited gives true.
    platform.advertisingId->info->limitAdTracking = false;
    ask();
    EXPECT_TRUE(answer.tracking);
}
