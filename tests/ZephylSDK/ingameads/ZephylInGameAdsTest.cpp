/*
 * Builds atlases from small hand-made texture descriptions and reads pixels back to check
 * placement, limits, the registry, the pool and the references held on creatives. Creative() makes
 * solid pictures, Build() runs a creation and returns the set its callback delivers, and Centre()
 * samples a region. Registry, pool and log flags are static, so sets left by a test are destroyed
 * in TearDown. Test creatives and the impression camera settings are covered as well.
 */
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/ingameads/textures/ZephylInGameAds.h"
#include "ZephylSDK/ingameads/textures/ZephylTestInGameAds.h"
#include "ZephylSDK/support/InGameAdsTestKit.h"
#include "engine/testing/FakePlatform.h"
#include "engine/testing/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using zephyl_test::MakeInfo;
using zephyl_test::PictureAsset;
using zephyl_test::SolidTexture;
using Assets = std::vector<std::shared_ptr<ZephylInGameAdAssetData>>;

namespace {

constexpr engine::Color32 Black{0, 0, 0, 255};
constexpr engine::Color32 Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255};

// The default of 8 x 8 is smaller than most regions, so the picture must be stretched for a
// region's centre to show its colour. Being solid, it keeps that colour at any scale.
std::shared_ptr<PictureAsset> Creative(engine::Color32 colour, int w = 8, int h = 8) {
    return std::make_shared<PictureAsset>(SolidTexture(w, h, colour));
}

// Returns what the callback has delivered by the time the call comes back, or null if it has not
// run. The callback refers to a local variable, so this helper is only for creatives that answer
// at once; the deferred case calls the function itself.
ZephylInGameAds::TexturesPtr Build(const std::shared_ptr<ZephylInGameAdTextureInfoData>& info, int max = 4,
                                   ZephylInGameAdTextureFlags flags = ZephylInGameAdTextureFlags::None) {
    ZephylInGameAds::TexturesPtr built;
    ZephylInGameAds::CreateInGameAdTexturesAsync(info, [&](const ZephylInGameAds::TexturesPtr& set) { built = set; }, max, flags);
    return built;
}

// For the region {64, 0, 32, 32} this reads pixel (80, 16).
engine::Color32 Centre(const engine::Texture& t, ZephylRectInt r) { return t.GetPixel(r.x + r.width / 2, r.y + r.height / 2); }

struct AtlasTest : ::testing::Test {
    engine::testing::World world;
    // The loop ends only because destroying a set also takes it out of the registry.
    void TearDown() override {
        while (!ZephylInGameAds::InternalInGameAdTextures.empty())
            ZephylInGameAds::DestroyInGameAdTextures(ZephylInGameAds::InternalInGameAdTextures.back());
    }
};

} // namespace

TEST_F(AtlasTest, EachCreativeIndexGetsAnAtlasWithEverySurfacesCreativeOfThatIndex) {
    const ZephylRectInt left{0, 0, 32, 32}, middle{32, 0, 32, 32}, right{64, 0, 32, 32};
    Assets two{Creative(Red), Creative(Green)};
    // One creative more than the maximum of four atlases. The fifth is never shown, but its
    // references have to balance like the others at the end.
    Assets five{Creative(Blue), Creative(Green), Creative(Red), Creative(Blue), Creative(Green)};
    auto set = Build(MakeInfo("Three", 96, 32, {{left, two}, {middle, five}, {right, {}}}));
    ASSERT_TRUE(set && set->TexturesWithAssets);
    const auto& atlases = *set->TexturesWithAssets;
    ASSERT_EQ(atlases.size(), 4u);   // the longest list, cut at the maximum
    EXPECT_EQ(Centre(*atlases[0].Texture, left), Red);
    EXPECT_EQ(Centre(*atlases[0].Texture, middle), Blue);
    EXPECT_EQ(Centre(*atlases[1].Texture, left), Green);
    for (int i : {2, 3}) {   // only the middle surface has creatives this far
        EXPECT_EQ(Centre(*atlases[size_t(i)].Texture, left), Black);
        EXPECT_EQ(atlases[size_t(i)].AssetsInTexture.size(), 1u);
        // Atlas i holds the creative at index i of each surface that has one. The left surface has
        // only two, so from index 2 on its region stays black and its creatives are not listed.
        EXPECT_TRUE(atlases[size_t(i)].IsAssetInTexture(five[size_t(i)].get()));
        EXPECT_FALSE(atlases[size_t(i)].IsAssetInTexture(two[0].get()));
    }
    EXPECT_EQ(Centre(*atlases[2].Texture, middle), Red);
    EXPECT_EQ(Centre(*atlases[3].Texture, right), Black);
    EXPECT_EQ(atlases[0].Texture->name, "Three_0_Atlas(3)_96x32");
    EXPECT_EQ(ZephylInGameAds::GetExistingInGameAdTextures(std::string("Three")), set);
    // Every creative's reference is given back after drawing; the atlases come from the pool.
    for (auto& a : five) EXPECT_EQ(static_cast<PictureAsset&>(*a).gets, static_cast<PictureAsset&>(*a).releases);
    EXPECT_TRUE(ZephylInGameAds::TexturePool.IsCreatedFromPool(atlases[0].Texture.get()));
}

TEST_F(AtlasTest, ALoneFullSizeCreativeIsTheAtlasItself) {
    // Picture, region and texture are all 40 x 20, which is what lets the picture serve as the
    // atlas without drawing.
    auto own = Creative(Green, 40, 20);
    auto set = Build(MakeInfo("Lone", 40, 20, {{{0, 0, 40, 20}, {own}}}));
    ASSERT_TRUE(set && set->TexturesWithAssets);
    EXPECT_EQ((*set->TexturesWithAssets)[0].Texture.get(), own->picture.get());   // shared, not copied
    EXPECT_EQ(own->releases, 0);   // the atlas keeps the cache's reference
    ZephylInGameAds::DestroyInGameAdTextures(set);
    // The reference kept for the life of the atlas is given back once, when the set is destroyed.
    EXPECT_EQ(own->releases, 1);
    EXPECT_FALSE(ZephylInGameAds::GetExistingInGameAdTextures(std::string("Lone")));

    auto other = Creative(Green, 10, 10);   // another size is drawn instead
    auto drawn = Build(MakeInfo("Lone", 40, 20, {{{0, 0, 40, 20}, {other}}}));
    EXPECT_NE((*drawn->TexturesWithAssets)[0].Texture.get(), other->picture.get());
    EXPECT_EQ(other->gets, other->releases);
}

TEST_F(AtlasTest, ARegionOutsideTheTextureIsSkipped) {
    engine::testing::LogCapture log;
    auto inside = Creative(Red), outside = Creative(Blue);
    // The second region starts at 48 and is 32 wide, so it would end at 80 in a texture 64 wide.
    // Only that surface is dropped; the first is still drawn.
    auto set = Build(MakeInfo("Edge", 64, 32, {{{0, 0, 32, 32}, {inside}}, {{48, 0, 32, 32}, {outside}}}));
    const auto& atlas = (*set->TexturesWithAssets)[0];
    EXPECT_TRUE(atlas.IsAssetInTexture(inside.get()));
    EXPECT_FALSE(atlas.IsAssetInTexture(outside.get()));
    EXPECT_TRUE(log.Contains("out of bounds (64x32)."));
}

TEST_F(AtlasTest, PowerOfTwoAtlasesKeepRegionsFromTheBottomLeft) {
    engine::testing::LogCapture log;
    auto set = Build(MakeInfo("Pow", 300, 200, {{{0, 0, 100, 100}, {Creative(Red)}}}), 4, ZephylInGameAdTextureFlags::UsePowerOfTwoTexture);
    const auto& atlas = *(*set->TexturesWithAssets)[0].Texture;
    // 300 grows to 512 and 200 to 256, but the region keeps its pixel position and size: (50, 50)
    // lies inside the 100 x 100 square, (150, 50) outside it.
    EXPECT_EQ(atlas.width(), 512);
    EXPECT_EQ(atlas.height(), 256);
    EXPECT_EQ(atlas.GetPixel(50, 50), Red);
    EXPECT_EQ(atlas.GetPixel(150, 50), Black);
    EXPECT_TRUE(log.Contains("Non-power of two texture size (300, 200), adjusting to (512, 256)."));
}

TEST_F(AtlasTest, MipMappedAtlasesAreReadBackAndNotPooledAgain) {
    auto set = Build(MakeInfo("Mips", 32, 32, {{{0, 0, 32, 32}, {Creative(Red)}}}), 1, ZephylInGameAdTextureFlags::GenerateMipmaps);
    // The test's own pointer keeps the atlas alive, so the pool can still be asked about it after
    // the set is destroyed.
    auto atlas = (*set->TexturesWithAssets)[0].Texture;
    ASSERT_TRUE(atlas && atlas->mipChain());
    EXPECT_EQ(atlas->GetPixel(16, 16), Red);
    ZephylInGameAds::DestroyInGameAdTextures(set);
    EXPECT_FALSE(ZephylInGameAds::TexturePool.IsCreatedFromPool(atlas.get()));
}

TEST_F(AtlasTest, RegistryAndArgumentChecks) {
    auto first = Build(MakeInfo("Same", 16, 16, {{{0, 0, 16, 16}, {Creative(Red)}}}));
    auto second = Build(MakeInfo("Same", 16, 16, {{{0, 0, 16, 16}, {Creative(Blue)}}}));
    // With two sets of the same name the later one is found. The lookup is case-sensitive, and no
    // name finds nothing.
    EXPECT_EQ(ZephylInGameAds::GetExistingInGameAdTextures(std::string("Same")), second);
    EXPECT_FALSE(ZephylInGameAds::GetExistingInGameAdTextures(std::string("same")));
    EXPECT_FALSE(ZephylInGameAds::GetExistingInGameAdTextures(std::nullopt));
    auto info = MakeInfo("X", 16, 16, {});
    // 0 and 5 lie just outside the allowed range of 1 to 4. A try block stands in for EXPECT_THROW
    // because the parameter name and message are checked too; ADD_FAILURE is reached only if
    // nothing is thrown.
    for (int bad : {0, 5}) {
        try {
            ZephylInGameAds::CreateInGameAdTexturesAsync(info, nullptr, bad, ZephylInGameAdTextureFlags::None);
            ADD_FAILURE();
        } catch (const ZephylArgumentError& e) {
            EXPECT_EQ(e.paramName, "maxTextureCount");
            EXPECT_NE(std::string(e.what()).find("maxTextureCount " + std::to_string(bad) + " is out of range [1,4]."), std::string::npos);
        }
    }
    EXPECT_THROW(ZephylInGameAds::CreateInGameAdTexturesAsync(nullptr, nullptr, 1, ZephylInGameAdTextureFlags::None), ZephylArgumentNullError);
    auto empty = Build(info);   // no surfaces: a set without atlases, still registered
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->TexturesWithAssets);
}

TEST_F(AtlasTest, TheSetWaitsForCreativesThatAnswerLater) {
    auto slow = Creative(Green);
    // A deferred creative holds its answer back until Answer() is called, so the set cannot be
    // finished within the creation call.
    slow->deferred = true;
    ZephylInGameAds::TexturesPtr built;
    ZephylInGameAds::CreateInGameAdTexturesAsync(MakeInfo("Slow", 16, 16, {{{0, 0, 8, 8}, {slow}}}),
                                                 [&](const ZephylInGameAds::TexturesPtr& set) { built = set; }, 4,
                                                 ZephylInGameAdTextureFlags::None);
    EXPECT_FALSE(built);
    // The download has been asked for exactly once although the set is still waiting; Answer()
    // then completes the set before it returns.
    EXPECT_EQ(slow->preDownloads, 1);
    slow->Answer();
    ASSERT_TRUE(built);
    EXPECT_EQ((*built->TexturesWithAssets)[0].Texture->GetPixel(4, 4), Green);
}

TEST(ZephylTestInGameAds, TestCreativesLetterboxTheAuthoredImagesInTurn) {
    engine::testing::World world;
    engine::testing::LogCapture log;
    std::vector<std::shared_ptr<engine::Texture>> images;
    // The red values 10 to 13 tell which of the four images a test creative was made from.
    for (uint8_t i = 0; i < 4; ++i) images.push_back(SolidTexture(100, 50, {uint8_t(10 + i), 0, 0, 255}));
    engine::GameObject::Instantiate([&](engine::GameObject& o) {
        auto& sdk = o.AddComponent<ZephylConnectInternal>();
        sdk._zephylEnvironment = ZephylEnvironment::LocalTest;
        sdk._requestAdvertisingId = false;
        for (size_t i = 0; i < 4; ++i) {
            // The facade gets raw pointers, so the `images` vector has to keep the textures alive
            // while they are in use.
            sdk.TestAdInfos[i].Texture = images[i].get();
            sdk.TestAdInfos[i].BackgroundColor[2] = 200;   // blue
            sdk.TestAdInfos[i].BackgroundColor[3] = 255;
        }
    }, nullptr, "ZephylConnect");
    // The cache is static. It is cleared here so that no older texture answers for the same size
    // and index, and again at the end so that none of these outlives the test.
    ZephylTestInGameAds::TestTexturesBySize.clear();
    // Six indices over four images: index 4 shows image 0 again and index 5 shows image 1.
    for (int index = 0; index < 6; ++index) {
        auto t = ZephylTestInGameAds::GetTestInGameAdTexture({64, 64}, index);
        EXPECT_EQ(t->GetPixel(32, 32).r, 10 + index % 4) << index;
    }
    // A 100 x 50 image in a 64 x 64 square shrinks to 64 x 32. That leaves 32 rows, 16 on each
    // side, so the picture fills rows 16 to 47, and rows 15 and 48 are background.
    auto fitted = ZephylTestInGameAds::GetTestInGameAdTexture({64, 64}, 0);
    EXPECT_EQ(fitted->GetPixel(32, 15).b, 200);   // 16 rows of background below and above the 64 x 32 picture
    EXPECT_EQ(fitted->GetPixel(32, 16).r, 10);
    EXPECT_EQ(fitted->GetPixel(32, 48).b, 200);
    EXPECT_EQ(ZephylTestInGameAds::GetTestInGameAdTexture({64, 64}, 0), fitted);   // one per size and index
    EXPECT_EQ(ZephylTestInGameAds::GetTestInGameAdTexture({64, 64}, -2), fitted);
    EXPECT_TRUE(log.Contains("Index -2 is negative. Clamping to 0."));
    ZephylTestInGameAds::DestroyTestTexture(fitted.get());
    // `fitted` still holds the old texture, so the new one cannot land at the same address and the
    // comparison of pointers is sound.
    EXPECT_NE(ZephylTestInGameAds::GetTestInGameAdTexture({64, 64}, 0), fitted);   // made again
    ZephylTestInGameAds::TestTexturesBySize.clear();
    engine::GameObject::DestroyImmediate(&ZephylConnectInternal::baseInstance->gameObject());
}

TEST_F(AtlasTest, AHugeTextureSizeFromTheBackendIsRefusedBeforeAnythingIsAllocated) {
    engine::testing::LogCapture log;
    // At four bytes per pixel the smaller side already means 40 GB. The larger one also tests the
    // rounding: the next power of two above 2000000000 is 2147483648, which no longer fits a
    // signed 32-bit integer.
    for (int side : {100000, 2000000000}) {
        auto set = Build(MakeInfo("Huge", side, side, {{{0, 0, 8, 8}, {Creative(Red)}}, {{8, 0, 8, 8}, {Creative(Blue)}}}), 4,
                         ZephylInGameAdTextureFlags::UsePowerOfTwoTexture);
        ASSERT_TRUE(set && set->TexturesWithAssets);
        // Refusal does not cancel the set: it arrives with its atlas entry, but the entry has no
        // texture.
        EXPECT_FALSE((*set->TexturesWithAssets)[0].Texture) << side;
    }
    EXPECT_TRUE(log.Contains("exceeds maximum memory limit."));
    // Here the atlas is a modest 64 x 64 and the excessive size belongs to the test creative, so
    // that size needs a limit of its own.
    auto test = zephyl_test::InfoFromJson(
        R"({"texture_id":"T","texture_width":64,"texture_height":64,"texture_surfaces":[{"surface_position_x":0,"surface_position_y":0,)"
        R"("surface_width":64,"surface_height":64,"surface_assets":[{"use_test_texture":"true","test_texture_width":90000,"test_texture_height":90000}]}]})");
    auto built = Build(test);
    ASSERT_TRUE(built && built->TexturesWithAssets);
    EXPECT_FALSE((*built->TexturesWithAssets)[0].Texture);
}

TEST_F(AtlasTest, ASingleAtlasShowsEverySurfacesFirstCreativeAndIsNotRegistered) {
    // Only the first creative of each surface is used: red on the left, green on the right. Blue,
    // second in the left list, must not appear.
    auto info = MakeInfo("One", 32, 16, {{{0, 0, 16, 16}, {Creative(Red), Creative(Blue)}}, {{16, 0, 16, 16}, {Creative(Green)}}});
    std::shared_ptr<engine::Texture> atlas;
    bool called = false;
    ZephylInGameAds::CreateInGameAdTextureAsync(info, [&](auto&, const std::shared_ptr<engine::Texture>& t) {
        called = true;
        atlas = t;
    }, ZephylInGameAdTextureFlags::None);
    ASSERT_TRUE(called && atlas);
    EXPECT_EQ(atlas->GetPixel(8, 8), Red);
    EXPECT_EQ(atlas->GetPixel(24, 8), Green);
    EXPECT_FALSE(ZephylInGameAds::GetExistingInGameAdTextures(std::string("One")));
    // The atlas is not in the registry, so the loop in TearDown would never reach it and the test
    // has to return it itself.
    ZephylInGameAds::DestroyInGameAdTexture(atlas);
    EXPECT_TRUE(ZephylInGameAds::TexturePool.IsCreatedFromPool(atlas.get()));   // idle in the pool now
    EXPECT_GT(ZephylInGameAds::TexturePool.PooledMemory(), 0);
}

TEST_F(AtlasTest, ImpressionSettingsKeepOnlyLiveCameras) {
    engine::testing::LogCapture log;
    // The messages checked below are written only with logging on. The flags are static and are
    // set back to None at the end.
    ZephylInGameAds::LogFlags = ZephylInGameAdsLogFlags::Everything;
    ZephylInGameAds::SetImpressionUserId(std::string());
    EXPECT_TRUE(log.Contains("Set impression user ID: (No user ID)"));
    // A list of nothing but null pointers counts as no cameras at all, not as an empty list.
    std::vector<engine::Camera*> none{nullptr, nullptr};
    ZephylInGameAds::SetImpressionCameras(&none);
    EXPECT_FALSE(ZephylInGameAds::ImpressionCameras());
    EXPECT_TRUE(log.Contains("Set impression cameras: (No cameras)"));
    auto& camera = engine::GameObject::Create("Eye").AddComponent<engine::Camera>();
    // The null entry is dropped and the live camera stays, so one of two entries remains.
    std::vector<engine::Camera*> one{nullptr, &camera};
    ZephylInGameAds::SetImpressionCameras(&one);
    ASSERT_TRUE(ZephylInGameAds::ImpressionCameras());
    EXPECT_EQ(ZephylInGameAds::ImpressionCameras()->size(), 1u);
    EXPECT_TRUE(log.Contains("Set impression cameras: Eye"));
    // Clears the static camera list before the world that owns this camera goes away with the
    // fixture.
    ZephylInGameAds::SetImpressionCamera(nullptr);
    ZephylInGameAds::LogFlags = ZephylInGameAdsLogFlags::None;
}
