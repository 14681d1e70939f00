/*
 * Drives the texture and video caches against a local test server and judges them by server hits,
 * reference counts, memory use, log lines and files on disk. Requests answer through callbacks, so
 * a test issues them, runs frames with FramesUntil until the expected number of answers has come,
 * and then checks the state. The fixture gives each test its own media world, server and log
 * capture. The download limits are static and outlive a test, so tests that lower them save the
 * old values first.
 */
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/cache/ZephylAssetCache.h"
#include "ZephylSDK/core/web/ZephylDownload.h"
#include "ZephylSDK/core/cache/ZephylTextureCache.h"
#include "ZephylSDK/core/cache/ZephylVideoCache.h"
#include "ZephylSDK/support/MediaTestKit.h"
#include "ZephylSDK/support/MediaTestServer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using engine::Texture;
namespace fs = std::filesystem;

namespace {

constexpr int64_t MB = 1048576;

// Collects what GetTexture answers.
struct Answers {
    std::vector<std::shared_ptr<Texture>> textures;
    // The callback keeps a pointer to this object, so the Answers must stay in place until its
    // requests have answered or can no longer do so. Answers are stored in order of arrival, which
    // need not be the order of the requests.
    ZephylAssetCache::OnTextureGet Add() {
        return [this](const std::string&, std::shared_ptr<Texture> t) { textures.push_back(std::move(t)); };
    }
};

class TextureCacheTest : public ::testing::Test {
protected:
    zephyl_test::MediaCacheWorld media;
    zephyl_test::MediaTestServer server;
    engine::testing::LogCapture log;

    std::vector<std::string> CacheFolderFiles() { return engine::Files::List(ZephylAssetCache::CacheDirectory()); }
};

} // namespace

TEST_F(TextureCacheTest, TwoRequestsShareOneDownloadAndOneTexture) {
    // The query is added after Serve, so the server counts hits under the plain path while the
    // cache is asked with the full URL. The texture's name below shows that the query is cut off
    // there.
    std::string url = server.Serve("/media/logo.png", zephyl_test::PngBytes(8, 4)) + "?v=2";
    ZephylAssetCache cache;
    Answers answers;
    cache.GetTexture(url, nullptr, answers.Add());
    cache.GetTexture(url, nullptr, answers.Add());
    ASSERT_TRUE(media.FramesUntil([&] { return answers.textures.size() == 2; }));
    ASSERT_TRUE(answers.textures[0]);
    EXPECT_EQ(answers.textures[0], answers.textures[1]);
    EXPECT_EQ(answers.textures[0]->name, "logo.png");
    EXPECT_EQ(server.Hits("/media/logo.png"), 1);
    auto info = cache.textureCache().FindTextureInfo(url);
    EXPECT_EQ(info->RefCount, 2);
    // 8 x 4 pixels at 4 bytes each are 128 bytes, counted once although two callers hold the
    // texture.
    EXPECT_EQ(cache.UsedTextureMemory(), 8 * 4 * 4);
    EXPECT_TRUE(cache.IsTextureFromCache(answers.textures[0].get()));

    // Held in memory: a third request answers within the call.
    cache.GetTexture(url, nullptr, answers.Add());
    EXPECT_EQ(answers.textures.size(), 3u);
    EXPECT_EQ(info->RefCount, 3);

    // Releases balance requests; one too many is logged once and clamps at 0.
    cache.ReleaseTexture(url, false);
    cache.ReleaseTexture(answers.textures[0].get(), false);
    cache.ReleaseTexture(url, false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    cache.ReleaseTexture(url, false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Are you calling ReleaseTexture too many times? Ref count already 0 for '" + url + "'"));
    EXPECT_EQ(info->RefCount, 0);
    EXPECT_TRUE(info->Texture) << "unused textures stay cached under the cache limit";
    // With true the unused texture is dropped at once, although memory is far below the cache
    // limit, and its info goes with it.
    cache.ReleaseTexture(url, true);
    EXPECT_FALSE(cache.textureCache().FindTextureInfo(url));
    EXPECT_EQ(cache.UsedTextureMemory(), 0);
}

TEST_F(TextureCacheTest, ASecondCacheReadsFromDiskWithoutTheNetwork) {
    std::string png = zephyl_test::PngBytes(16, 16);
    std::string url = server.Serve("/a.png", png);
    {
        // The first cache dies at the end of this block, so the texture it held in memory cannot
        // serve the second cache.
        ZephylAssetCache first;
        Answers answers;
        first.GetTexture(url, nullptr, answers.Add());
        ASSERT_TRUE(media.FramesUntil([&] { return !answers.textures.empty(); }));
    }
    auto path = ZephylAssetCache::GetTextureCacheFilePath(url);
    EXPECT_EQ(engine::Files::ReadAll(*path), png) << "the raw bytes as served";

    ZephylAssetCache::ResetDiskState();   // as a new run of the program
    ZephylAssetCache second;
    Answers answers;
    second.GetTexture(url, nullptr, answers.Add());
    ASSERT_TRUE(media.FramesUntil([&] { return !answers.textures.empty(); }));
    ASSERT_TRUE(answers.textures[0]);
    EXPECT_EQ(answers.textures[0]->width(), 16);
    // Still the one hit from the first cache: the second load came from the file.
    EXPECT_EQ(server.Hits("/a.png"), 1);
}

TEST_F(TextureCacheTest, BadDownloadsLeaveNothingBehind) {
    // A PNG header claiming 100000 x 100000 pixels: refused before decoding.
    std::string bomb = zephyl_test::PngBytes(2, 2);
    // Offsets 16 and 20 are the PNG header's width and height, four bytes each with the highest
    // first: 0x000186A0 is 65536 + 34464 = 100000.
    for (int i : {16, 20}) { bomb[i] = 0; bomb[i + 1] = 1; bomb[i + 2] = char(0x86); bomb[i + 3] = char(0xA0); }
    std::string png = zephyl_test::PngBytes(4, 4);
    struct Case { std::string url; const char* what; };
    // Compared by pointer below, so a failed request must hand back this very object and not a
    // copy or null.
    auto fallback = std::make_shared<Texture>(1, 1);
    for (auto& c : {Case{server.Serve("/broken.png", "not an image at all"), "Not a PNG or JPEG image"},
                    Case{server.Serve("/cut.png", png.substr(0, png.size() / 2)), "could not be decoded"},
                    Case{server.ServeTruncated("/truncated.png", png), "transfer closed"},
                    Case{server.Serve("/bomb.png", bomb), "Image refused"},
                    Case{server.Url("/missing.png"), "404"},
                    Case{"ftp://127.0.0.1/x.png", "Only http and https"},
                    Case{"file:///etc/passwd", "Only http and https"}}) {
        // A new cache for each case starts memory and reference counts from zero, so one failure
        // cannot colour the next.
        ZephylAssetCache cache;
        Answers answers;
        cache.GetTexture(c.url, fallback, answers.Add());
        ASSERT_TRUE(media.FramesUntil([&] { return !answers.textures.empty(); })) << c.url;
        EXPECT_EQ(answers.textures[0], fallback) << c.url;
        EXPECT_TRUE(log.Contains(c.what)) << c.url;
        EXPECT_EQ(cache.UsedTextureMemory(), 0);
        EXPECT_EQ(cache.textureCache().FindTextureInfo(c.url)->RefCount, 1) << "the holder still owns its reference";
    }
    // Checked after the whole loop: not one of the failed downloads may leave a file, since a
    // later run would take it for a good cached image.
    EXPECT_TRUE(CacheFolderFiles().empty());
}

TEST_F(TextureCacheTest, FileUrlsReadOnlyTheCacheFolder) {
    ZephylAssetCache::CacheDirectory();
    fs::path outside = media.world.folder() / "outside.png";
    engine::Files::WriteAll(outside, zephyl_test::PngBytes(2, 2));
    auto state = ZephylDownload::Fetch("file://" + outside.string(), ZephylDownload::Kind::Image,
                                       ZephylDownload::imageLimits, ZephylDownload::fileFolder);
    EXPECT_FALSE(state.success);
    // This path climbs out of the cache folder and comes back in through Zephyl, so it names the
    // same file x that is written on the next line. Its success shows that the check follows where
    // a path ends up and does not refuse it just for containing "..".
    auto inside = ZephylAssetCache::CacheDirectory() + "/../Zephyl/x";
    engine::Files::WriteAll(ZephylAssetCache::CacheDirectory() + "/x", zephyl_test::PngBytes(2, 2));
    EXPECT_TRUE(ZephylDownload::Fetch("file://" + inside, ZephylDownload::Kind::Image, ZephylDownload::imageLimits,
                                      ZephylDownload::fileFolder).success);
}

TEST_F(TextureCacheTest, OversizedBodiesAreRefused) {
    auto saved = ZephylDownload::imageLimits;
    // The body ends in 200 filler bytes, so it is over 100 bytes however small the PNG itself
    // compresses.
    ZephylDownload::imageLimits.maxBytes = 100;
    std::string url = server.Serve("/big.png", zephyl_test::PngBytes(64, 64, {1, 2, 3, 4}) + std::string(200, 'x'));
    ZephylAssetCache cache;
    Answers answers;
    cache.GetTexture(url, nullptr, answers.Add());
    ASSERT_TRUE(media.FramesUntil([&] { return !answers.textures.empty(); }));
    // Put back as soon as the answer is in, because a limit left at 100 bytes would make later
    // image downloads in this process fail.
    ZephylDownload::imageLimits = saved;
    EXPECT_FALSE(answers.textures[0]);
    EXPECT_TRUE(log.Contains("larger than 100 bytes"));
    EXPECT_TRUE(CacheFolderFiles().empty());
}

TEST_F(TextureCacheTest, AStalledOrStoppedLoadDoesNotBlockLaterRequests) {
    std::string url = server.ServeStallingOnce("/stall.png", zephyl_test::PngBytes(2, 2));
    auto& host = engine::GameObject::Create("Facade").AddComponent<engine::Behaviour>();
    // The cache runs its loads on this host object, which is why destroying the host below ends
    // them.
    ZephylAssetCache cache(&host);
    Answers answers;
    cache.GetTexture(url, nullptr, answers.Add());
    // Waiting for the hit makes sure the server has spent its one stalling response on this
    // request; stopped any earlier, the stall could fall on the second load instead.
    ASSERT_TRUE(media.FramesUntil([&] { return server.Hits("/stall.png") == 1; }));   // the stalled one
    EXPECT_TRUE(cache.textureCache().IsLoading(url));
    engine::Runtime::current().Destroy(&host.gameObject(), true);   // the facade goes: its loads stop
    // The destroy takes effect within the call, so the loading mark must be gone without another
    // frame. If it stayed, the next request would wait for a load that no longer runs.
    EXPECT_FALSE(cache.textureCache().IsLoading(url));

    // The cache outlives its host and can still start a load. The first caller was never answered,
    // so this load owes two answers.
    cache.GetTexture(url, nullptr, answers.Add());
    EXPECT_TRUE(cache.textureCache().IsLoading(url));
    ASSERT_TRUE(media.FramesUntil([&] { return answers.textures.size() == 2; }));
    EXPECT_TRUE(answers.textures[0]) << "the earlier caller is answered by the new load";
    EXPECT_EQ(answers.textures[0], answers.textures[1]);
}

TEST_F(TextureCacheTest, LimitsRefuseAndEvictTheLeastRecentlyRequestedFirst) {
    // 64 x 64 textures of 16 KB each.
    std::vector<std::string> urls;
    for (int i = 0; i < 4; ++i) urls.push_back(server.Serve("/t" + std::to_string(i) + ".png", zephyl_test::PngBytes(64, 64)));
    ZephylAssetCache cache;
    EXPECT_EQ(cache.TextureMemoryLimit(), 256 * MB);
    EXPECT_EQ(cache.TextureCacheMemoryLimit(), 128 * MB);
    // 40960 bytes hold two textures of 16384 (32768) but not three (49152).
    cache.SetTextureCacheMemoryLimit(40 * 1024);   // room for two
    Answers answers;
    for (auto& url : urls) {
        cache.GetTexture(url, nullptr, answers.Add());
        // The element's offset in the vector plus one is the number of answers due so far, such as
        // 3 for urls[2]. Waiting for each answer before the next request makes the order of
        // requests, on which eviction depends, unmistakable.
        ASSERT_TRUE(media.FramesUntil([&] { return answers.textures.size() == size_t(&url - &urls[0] + 1); }));
    }
    EXPECT_EQ(cache.UsedTextureMemory(), 4 * 16384) << "held textures are never evicted unforced";
    cache.ReleaseTexture(urls[0], false);   // above the cache limit: destroyed at once
    EXPECT_FALSE(cache.textureCache().FindTextureInfo(urls[0]));
    EXPECT_EQ(cache.UsedTextureMemory(), 3 * 16384);

    cache.SetTextureCacheMemoryLimit(256 * MB);   // equal to the hard limit: accepted
    // One byte above the hard limit throws and is not clamped; the accepted limit stays in force,
    // as the two releases below rely on it.
    EXPECT_THROW(cache.SetTextureCacheMemoryLimit(256 * MB + 1), ZephylArgumentError);
    // Released in the reverse order of their requests, so that eviction by release time and
    // eviction by request time would pick different textures.
    cache.ReleaseTexture(urls[2], false);
    cache.ReleaseTexture(urls[1], false);   // both stay cached, unused; 1 was requested before 2
    EXPECT_EQ(cache.UsedTextureMemory(), 3 * 16384);
    // 49152 bytes are in use and 32768 allowed, so dropping one texture is enough and urls[2] may
    // stay. urls[3] is still held and is no candidate.
    cache.SetTextureCacheMemoryLimit(2 * 16384);   // one unused texture must go: the older request
    EXPECT_FALSE(cache.textureCache().FindTextureInfo(urls[1]));
    EXPECT_TRUE(cache.textureCache().FindTextureInfo(urls[2]));

    // Lowering the hard limit below the cache limit lowers both; too big a texture is refused.
    cache.SetTextureMemoryLimit(20000);
    EXPECT_EQ(cache.TextureCacheMemoryLimit(), 20000);
    EXPECT_EQ(cache.UsedTextureMemory(), 16384) << "the unused one was evicted, the held one stays";
    // 128 x 128 x 4 is 65536 bytes, above the limit of 20000 even with an empty cache, so eviction
    // could not make it fit. In the message that is 0.06 MB, cut to one decimal and shown as 0.
    std::string big = server.Serve("/big.png", zephyl_test::PngBytes(128, 128));
    auto fallback = std::make_shared<Texture>(1, 1);
    cache.GetTexture(big, fallback, answers.Add());
    ASSERT_TRUE(media.FramesUntil([&] { return answers.textures.size() == 5; }));
    EXPECT_EQ(answers.textures[4], fallback);
    EXPECT_TRUE(log.Contains("Failed to load texture 'big.png' (128x128). Texture size 0 MB exceeds maximum memory limit. "));
    EXPECT_EQ(cache.UsedTextureMemory(), 16384);
}

TEST_F(TextureCacheTest, PreDownloadWritesTheFileWithoutHoldingTheTexture) {
    std::string url = server.Serve("/pre.png", zephyl_test::PngBytes(4, 4));
    ZephylAssetCache cache;
    cache.PreDownloadTexture(url);
    // A pre-download takes no callback, so the end of loading is the only sign to wait for.
    ASSERT_TRUE(media.FramesUntil([&] { return !cache.textureCache().IsLoading(url); }));
    // The file stays although the texture made from it was destroyed for want of a listener; that
    // file is what a later request reads.
    EXPECT_TRUE(ZephylAssetCache::FileExistsInCache(ZephylAssetCache::GetTextureCacheFilePath(url)));
    EXPECT_TRUE(log.Contains("Destroying loaded texture as no listeners exists: 'pre.png'. url:\"" + url + "\""));
    EXPECT_EQ(cache.UsedTextureMemory(), 0);
    cache.PreDownloadTexture(url);   // on disk: nothing to do
    EXPECT_FALSE(cache.textureCache().IsLoading(url));
    EXPECT_EQ(server.Hits("/pre.png"), 1);
}

TEST(ZephylTextureCacheTexts, MemoryTextsAndFileNames) {
    struct Case { int64_t bytes; const char* text; };
    // Texts are cut to one decimal, not rounded: 1000000 bytes are 0.953 MB and give 0.9, and
    // 104856 bytes lie just under a tenth and give 0. A zero decimal is left off, so 268435456
    // gives 256.
    for (auto& c : {Case{268435456, "256"}, Case{1000000, "0.9"}, Case{104856, "0"}, Case{0, "0"}, Case{134217728, "128"}})
        EXPECT_EQ(ZephylTextureCache::B2MB(c.bytes), c.text) << c.bytes;
    ZephylTextureCache cache;
    // With a limit of 1000 bytes, 10 bytes are one percent, so 25 and 35 bytes land exactly on the
    // halves 2.5 and 3.5.
    cache.SetTextureMemoryLimit(1000);
    EXPECT_EQ(cache.GetCurrentMemoryString(25), "0/0 MB (2%) used");   // 2.5 rounds to even
    // Together with the line above this pins the rounding: always rounding halves up would give 3
    // above, and cutting would give 3 here.
    EXPECT_EQ(cache.GetCurrentMemoryString(35), "0/0 MB (4%) used");
    EXPECT_EQ(ZephylTextureCache::GetFileName("https://x.example/media/logo.png?x=1"), "logo.png");
    EXPECT_EQ(ZephylTextureCache::GetFileName("https://x.example/media/logo.png"), "logo.png");
    EXPECT_EQ(ZephylTextureCache::GetFileName("some/relative/name.jpg"), "name.jpg");
}

TEST_F(TextureCacheTest, VideosDownloadOnceAndAreAnsweredFromDisk) {
    std::string url = server.Serve("/clip.mp4", std::string(5000, 'v'));
    ZephylAssetCache cache;
    std::vector<ZephylText> paths;
    auto collect = [&](const std::string&, const ZephylText& p) { paths.push_back(p); };
    cache.GetVideoURL(url, collect);
    cache.GetVideoURL(url, collect);
    ASSERT_TRUE(media.FramesUntil([&] { return paths.size() == 2; }));
    ASSERT_TRUE(paths[0]);
    EXPECT_EQ(paths[0], paths[1]);
    // The cached file ends in .mov although the URL ends in .mp4, so its name cannot be had by
    // copying the URL's extension.
    EXPECT_TRUE(paths[0]->ends_with(".mov"));
    EXPECT_EQ(engine::Files::ReadAll(*paths[0]), std::string(5000, 'v'));
    EXPECT_EQ(server.Hits("/clip.mp4"), 1);
    cache.GetVideoURL(url, collect);   // on disk: answered in the call
    EXPECT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[2], paths[0]);

    // A truncated video is not kept; a failed write answers every caller with no path.
    std::string cut = server.ServeTruncated("/cut.mp4", std::string(5000, 'c'));
    std::string blocked = server.Serve("/blocked.mp4", "b");
    fs::create_directories(*ZephylAssetCache::GetVideoCacheFilePath(blocked));   // a folder where the file must go
    // Emptied so that the three answers below, one for the cut video and two for the blocked one,
    // can be counted from zero.
    paths.clear();
    cache.GetVideoURL(cut, collect);
    cache.GetVideoURL(blocked, collect);
    cache.GetVideoURL(blocked, collect);
    ASSERT_TRUE(media.FramesUntil([&] { return paths.size() == 3; }));
    for (auto& p : paths) EXPECT_FALSE(p);
    EXPECT_FALSE(fs::exists(*ZephylAssetCache::GetVideoCacheFilePath(cut)));
    // Both callers shared one download even though its write failed, and each still got an answer.
    EXPECT_EQ(server.Hits("/blocked.mp4"), 1);
}

TEST_F(TextureCacheTest, AStalledDownloadTimesOutAndTheNextRequestLoadsAgain) {
    auto saved = ZephylDownload::imageLimits;
    // Short limits keep the test quick; the stalled response would otherwise hold the first
    // request for as long as the normal limits allow.
    ZephylDownload::imageLimits.stallTimeoutSeconds = 1;
    ZephylDownload::imageLimits.totalTimeoutSeconds = 2;
    std::string url = server.ServeStallingOnce("/slow.png", zephyl_test::PngBytes(2, 2));
    ZephylAssetCache cache;
    Answers answers;
    cache.GetTexture(url, nullptr, answers.Add());
    ASSERT_TRUE(media.FramesUntil([&] { return answers.textures.size() == 1; }));
    EXPECT_FALSE(answers.textures[0]);
    // A timeout has to clear the loading mark, or the next request would join the dead load and
    // not start a new one.
    EXPECT_FALSE(cache.textureCache().IsLoading(url));
    cache.GetTexture(url, nullptr, answers.Add());
    ASSERT_TRUE(media.FramesUntil([&] { return answers.textures.size() == 2; }));
    ZephylDownload::imageLimits = saved;
    EXPECT_TRUE(answers.textures[1]);
    // The failed request counts too: its caller still owes a release, so the second request raises
    // the count from 1 to 2.
    EXPECT_EQ(cache.textureCache().FindTextureInfo(url)->RefCount, 2);
}
