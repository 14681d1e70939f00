// The facade with its own media cache, against loopback servers: nothing faked between the
// records, the cache, the disk and the network.
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/core/cache/ZephylAssetCache.h"
#include "ZephylSDK/core/cache/ZephylMediaProvider.h"
#include "ZephylSDK/core/records/ZephylCampaignInternal.h"
#include "ZephylSDK/core/records/ZephylCampaignRewardInternal.h"
#include "ZephylSDK/core/util/Base64.h"
#include "ZephylSDK/core/web/ZephylWeb.h"
#include "ZephylSDK/core/web/ZephylWebFramework.h"
#include "ZephylSDK/support/MediaTestKit.h"
#include "ZephylSDK/support/MediaTestServer.h"
#include "ZephylSDK/support/ZephylTestServer.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture.h"
#include "engine/testing/FakePlatform.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using Code = ZephylConnectResponseCode;
using engine::GameObject;

namespace {

// The facade in the Test environment against an HTTPS backend whose certificate the
// transport trusts for the test.
class FacadeWithMedia : public ::testing::Test {
protected:
    void SetUp() override {
        // Goes in before the facade is created, so that its requests to the HTTPS backend already
        // use a transport that accepts the test certificate.
        ZephylWeb::SetFramework(std::make_shared<ZephylWebFramework>(certificate.cert().string()));
        GameObject::Instantiate([&](GameObject& root) {
            auto& sdk = root.AddComponent<ZephylConnectInternal>();
            sdk._zephylEnvironment = ZephylEnvironment::Test;
            sdk._gameName = "acme";
            sdk._campaignKeyTest = "staging-key";
            sdk._testBaseUrl = backend.BaseUrl();
            sdk._requestAdvertisingId = false;
            // The facade gets only the address; the texture belongs to the fixture. A test below
            // compares this address to recognise the default box.
            sdk._defaultPrizeBox = &defaultBox;
        }, nullptr, "ZephylConnect");
        sdk = ZephylConnectInternal::baseInstance.get();
    }
    void TearDown() override {
        // Asks baseInstance again instead of using sdk, because one test destroys the facade
        // itself and sdk would then point at a dead object.
        if (auto* f = ZephylConnectInternal::baseInstance.get()) GameObject::DestroyImmediate(&f->gameObject());
        // The framework is process-wide, so one without the test certificate is put back for
        // whatever runs next.
        ZephylWeb::SetFramework(std::make_shared<ZephylWebFramework>());
    }
    // Steps frames until the condition holds or the kit gives up. ASSERT_TRUE leaves only this
    // helper, not the calling test, which is why results are checked again after the wait.
    template <class F> void Until(F done) { ASSERT_TRUE(media.FramesUntil(done)); }
    std::vector<std::string> CacheFolderFiles() { return engine::Files::List(ZephylAssetCache::CacheDirectory()); }

    zephyl_test::MediaCacheWorld media;
    engine::testing::FakePlatform platform;
    engine::testing::LogCapture log;
    zephyl_test::TestCertificate certificate;
    // Built from the certificate, so it must be declared after it: members are constructed in
    // declaration order.
    zephyl_test::ZephylTestServer backend{certificate};
    zephyl_test::MediaTestServer pictures;
    engine::Texture defaultBox{2, 2};
    ZephylConnectInternal* sdk = nullptr;
};

} // namespace

TEST_F(FacadeWithMedia, ACampaignPictureComesThroughTheCacheThenFromDiskAndClearCacheEmptiesTheFolder) {
    // Width and height differ, so a picture with its sides swapped would fail the size checks
    // below.
    const std::string pictureUrl = pictures.Serve("/promo.png", zephyl_test::PngBytes(8, 4));
    backend.Reply("/prize_distribution/acme/prize_campaign", 200,
                  R"({"response_code":"I_OK","user_id":"u1","data":{"campaign_id":"c1","end_date":"2099-01-01 00:00:00",)"
                  R"("campaign_promo_image":")" + pictureUrl + R"("}})");

    std::shared_ptr<ZephylCampaign> campaign;
    // The answer arrives in a later frame. The campaign is kept beyond the callback because the
    // picture requests below are made through it.
    sdk->RequestCampaign(std::string("u1"), [&](auto& c, auto&, Code code, auto&) {
        EXPECT_EQ(code, Code::IOk);
        campaign = c;
    });
    Until([&] { return campaign != nullptr; });

    engine::Texture* picture = nullptr;
    bool answered = false;
    // The cookie comes back unchanged, which lets a caller match an answer to its request.
    campaign->GetTexture("c1", [&](const std::string& cookie, engine::Texture* t) {
        EXPECT_EQ(cookie, "c1");
        picture = t;
        // Set apart from the texture so that an answer with a null texture also ends the wait and
        // is then reported by the check below.
        answered = true;
    });
    Until([&] { return answered; });
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 8);
    EXPECT_EQ(picture->height(), 4);
    // One request to the server and one file in the folder: the picture was downloaded once and
    // written to disk.
    EXPECT_EQ(pictures.Hits("/promo.png"), 1);
    EXPECT_EQ(CacheFolderFiles().size(), 1u);

    // Without a box picture the campaign shows the facade's default box.
    engine::Texture* box = nullptr;
    // No wait is needed, because the default box is already in memory and the callback runs within
    // the call.
    campaign->GetBoxTexture("c1", [&](const std::string&, engine::Texture* t) { box = t; });
    EXPECT_EQ(box, &defaultBox);

    // Out of memory, the picture is read back from the disk, not fetched again.
    ZephylMediaProvider::current()->ReleaseTexture(pictureUrl, true);
    // Both are reset so that the wait can end only with the second answer, and so that the pointer
    // to the released texture is not looked at again.
    picture = nullptr;
    answered = false;
    campaign->GetTexture("c1", [&](const std::string&, engine::Texture* t) {
        picture = t;
        answered = true;
    });
    Until([&] { return answered; });
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 8);
    // The count has not moved since the first download, so the second texture cannot have come
    // from the server.
    EXPECT_EQ(pictures.Hits("/promo.png"), 1);

    sdk->ClearCache();
    EXPECT_TRUE(CacheFolderFiles().empty());
    // Asks for the file by the path the cache derives from the URL, on top of finding the folder
    // empty.
    EXPECT_FALSE(ZephylAssetCache::FileExistsInCache(ZephylAssetCache::GetTextureCacheFilePath(pictureUrl)));
}

TEST_F(FacadeWithMedia, AQRCodeAnsweredWithOkIsStoredAndReadBack) {
    // The code travels as a data URI. Its prefix, up to and including the comma, is 22 characters
    // long.
    const std::string qr = "data:image/png;base64," + Base64::Encode(zephyl_test::PngBytes(4, 4));
    backend.Reply("/prize_redemption/redemption_qr_code", 200, R"({"response_code":"I_OK","data":{"png_code":")" + qr + R"("}})");
    auto json = ZephylJson::parse(R"({"campaign_id":"c1","prize_name":"Kite","redemption_code":"AB12"})");
    auto reward = std::make_shared<ZephylCampaignRewardInternal>(std::make_shared<ZephylCampaignInternal>(json), json);

    bool answered = false;
    sdk->RequestQRCode(std::string("u1"), reward, true, [&](auto&, auto&, const ZephylText& code, Code c, auto&) {
        EXPECT_EQ(c, Code::IOk);
        EXPECT_EQ(code, qr);
        answered = true;
    });
    Until([&] { return answered; });
    // The facade holds its cache through a more general type, so the cast is needed to reach
    // GetQRCode. It gives null if another kind of cache was installed.
    auto* cache = dynamic_cast<ZephylAssetCache*>(sdk->assetCache.get());
    ASSERT_NE(cache, nullptr);
    // Looked up by user and reward, the stored code comes back as the full data URI, prefix
    // included.
    EXPECT_EQ(cache->GetQRCode(std::string("u1"), reward.get()), qr);
    EXPECT_EQ(CacheFolderFiles().size(), 1u);
    // Skips the 22-character prefix and takes 40 Base64 characters, which stand for the first 30
    // bytes of the picture. The prefix alone would prove nothing about the code.
    EXPECT_FALSE(log.Contains(qr.substr(22, 40)));   // the picture holds the redemption code: never logged
}

TEST_F(FacadeWithMedia, TheFacadeInstallsItsCacheForTheRecordsWhileItLives) {
    EXPECT_NE(ZephylMediaProvider::current(), nullptr);
    // Destroying the facade must also withdraw its cache, otherwise records would go on asking a
    // provider that no longer exists.
    GameObject::DestroyImmediate(&sdk->gameObject());
    EXPECT_EQ(ZephylMediaProvider::current(), nullptr);
}
