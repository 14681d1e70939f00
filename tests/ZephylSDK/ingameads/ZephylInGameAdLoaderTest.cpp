/*
 * Loads ads through loader components and checks the reported result, which texture sets survive a
 * further load, the time-out and the case where nothing could be built. Each test first calls
 * MakeFacade, either with the local test backend or with the address of a test HTTP server, and
 * then creates its loaders. Results arrive by callback, so the world has to be pumped before they
 * can be read.
 */
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/ingameads/textures/ZephylInGameAdLoader.h"
#include "ZephylSDK/support/AdSceneKit.h"
#include "ZephylSDK/support/Pump.h"
#include "ZephylSDK/support/ZephylTestServer.h"
#include "engine/testing/FakePlatform.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using engine::GameObject;
using zephyl_test::PumpUntil;

namespace {

struct LoaderTest : ::testing::Test {
    engine::testing::World world;
    engine::testing::FakePlatform platform;
    engine::testing::LogCapture log;
    ZephylConnectInternal* sdk = nullptr;

    // The base URL stays empty for the local test backend; only the test that runs its own server
    // passes one.
    void MakeFacade(ZephylEnvironment environment, const std::string& baseUrl = {}) {
        GameObject::Instantiate([&](GameObject& o) {
            auto& s = o.AddComponent<ZephylConnectInternal>();
            s._zephylEnvironment = environment;
            s._testBaseUrl = baseUrl;
            s._requestAdvertisingId = false;
        }, nullptr, "ZephylConnect");
        sdk = ZephylConnectInternal::baseInstance.get();
    }
    // Each loader sits on a game object of its own, so one test can hold several whose loads are
    // kept apart. Test ads are requested unless the test switches them off.
    ZephylInGameAdLoader& Loader(const char* name) {
        auto& loader = GameObject::Create(name).AddComponent<ZephylInGameAdLoader>();
        loader.RequestTestAds = true;
        return loader;
    }
    // Pumps frames until the callback has stored its result. If the pump gives up first, the
    // result stays empty, which equals neither true nor false, so either comparison in a test
    // fails.
    std::optional<bool> Load(ZephylInGameAdLoader& loader, std::vector<std::string> ids) {
        std::optional<bool> result;
        loader.LoadInGameAds(std::string("u1"), ids, [&](const ZephylText&, bool ok) { result = ok; });
        PumpUntil(world, [&] { return result.has_value(); });
        return result;
    }
    // The static call clears the sets of all loaders while the facade still exists. sdk is null
    // when a test made no facade.
    void TearDown() override {
        ZephylInGameAdLoader::DestroyInGameAdTextures();
        if (sdk) GameObject::DestroyImmediate(&sdk->gameObject());
    }
};

} // namespace

TEST_F(LoaderTest, BuildsASetForEveryTextureOfTheAnswerAndReportsOnce) {
    MakeFacade(ZephylEnvironment::LocalTest);
    auto& loader = Loader("Loader");
    int calls = 0;
    std::optional<bool> result;
    loader.LoadInGameAds(std::string("u1"), {"TestLandscape", "TestSquare", "TestProgrammatic"}, [&](const ZephylText&, bool ok) {
        ++calls;
        result = ok;
    });
    std::optional<bool> refused;
    // The refusal arrives before the call returns, since no frame runs between here and the check.
    // The first load goes on undisturbed.
    loader.LoadInGameAds(std::string("u1"), {"TestSquare"}, [&](const ZephylText&, bool ok) { refused = ok; });
    EXPECT_EQ(refused, false);   // one load at a time
    ASSERT_TRUE(PumpUntil(world, [&] { return result.has_value(); }));
    // The extra frames give a second callback the chance to show up before the calls are counted.
    world.Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(*result);
    EXPECT_EQ(ZephylInGameAdLoader::InGameAdTextures().size(), 2u);   // the test backend has no programmatic texture
    auto landscape = ZephylInGameAds::GetExistingInGameAdTextures(std::string("TestLandscape"));
    ASSERT_TRUE(landscape && landscape->TexturesWithAssets);
    EXPECT_TRUE((*landscape->TexturesWithAssets)[0].Texture);
}

TEST_F(LoaderTest, ANewLoadDestroysOnlyTheSetsOfItsOwnLastLoad) {
    MakeFacade(ZephylEnvironment::LocalTest);
    auto& first = Loader("First");
    auto& second = Loader("Second");
    ASSERT_EQ(Load(first, {"TestSquare"}), true);
    auto firstSquare = ZephylInGameAds::GetExistingInGameAdTextures(std::string("TestSquare"));
    ASSERT_EQ(Load(second, {"TestLandscape"}), true);
    auto& registry = ZephylInGameAds::InternalInGameAdTextures;
    EXPECT_NE(std::find(registry.begin(), registry.end(), firstSquare), registry.end());   // the other loader's load kept it

    auto atlas = (*firstSquare->TexturesWithAssets)[0].Texture;
    // Loading again with the first loader takes its earlier set out of the registry and clears
    // that set's atlas pointer. The set of the second loader stays, so two sets exist afterwards:
    // the new square and the landscape.
    ASSERT_EQ(Load(first, {"TestSquare"}), true);
    EXPECT_EQ(std::find(registry.begin(), registry.end(), firstSquare), registry.end());
    EXPECT_FALSE((*firstSquare->TexturesWithAssets)[0].Texture);   // given back
    EXPECT_TRUE(ZephylInGameAds::GetExistingInGameAdTextures(std::string("TestLandscape")));
    EXPECT_EQ(ZephylInGameAdLoader::InGameAdTextures().size(), 2u);
}

TEST_F(LoaderTest, ALoadThatNeverAnswersEndsWithFailureAfterItsTimeOut) {
    MakeFacade(ZephylEnvironment::LocalTest);
    // The answer would need 1000 seconds, so only the time-out can end the load: still open after
    // 4.9 seconds, failed after 5.1.
    sdk->localTestApi()->DelaySeconds = 1000;
    auto& loader = Loader("Loader");
    loader.LoadTimeoutSeconds = 5;
    std::optional<bool> result;
    loader.LoadInGameAds(std::string("u1"), {"TestSquare"}, [&](const ZephylText&, bool ok) { result = ok; });
    world.RunFor(4.9);
    EXPECT_FALSE(result.has_value());
    world.RunFor(0.2);
    EXPECT_EQ(result, false);
    EXPECT_TRUE(log.Contains("Loading in-game ads timed out after 5 seconds."));
    EXPECT_FALSE(loader.loading());   // a new load is accepted again
}

TEST_F(LoaderTest, ALoadThatBuiltNoAtlasIsAFailure) {
    zephyl_test::ZephylTestServer server;
    server.Reply("/ad_distribution/in_game_ads", 200,
                 R"({"response_code":"I_OK","session_id":"s","data":[)" +
                     zephyl_test::AdTextureJson("Board", 1, R"([{"campaign_id":"c1","asset_image":")" + server.Url("/missing.png") + R"("}])") + "]}");
    // The server has to run before the facade is made, because the facade is given its address.
    MakeFacade(ZephylEnvironment::Test, server.BaseUrl());
    auto& loader = Loader("Loader");
    loader.RequestTestAds = false;   // no picture arrives: nothing to show
    EXPECT_EQ(Load(loader, {"Board"}), false);
    EXPECT_TRUE(log.Contains("No in-game ad texture could be built."));

    // An empty answer succeeds with the same loader. Failure is kept for the case where textures
    // were offered and not one atlas came out.
    server.Reply("/ad_distribution/in_game_ads", 200, R"({"response_code":"I_OK","session_id":"s","data":[]})");
    EXPECT_EQ(Load(loader, {"Board"}), true);   // nothing asked for, nothing to build
}
