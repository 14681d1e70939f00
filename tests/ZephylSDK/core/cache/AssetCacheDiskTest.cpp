/*
 * Checks how cache keys become file names and how the cache treats its folder on disk. The name
 * tests follow a key through Base64, the exchange of characters that do not suit a file name, and
 * the cut to the path limit. The disk tests write through the cache and look at the result with
 * plain file calls. The cache answers from an index taken at its first listing, so the order of
 * direct file changes and cache calls decides what a test sees.
 */
#include "ZephylSDK/core/util/Base64.h"
#include "ZephylSDK/core/cache/IOUtils.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/cache/ZephylAssetCache.h"
#include "ZephylSDK/core/records/ZephylCampaignInternal.h"
#include "ZephylSDK/core/records/ZephylCampaignRewardInternal.h"
#include "ZephylSDK/support/MediaTestKit.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace QuillfenZephylSDK;
namespace fs = std::filesystem;

namespace {

// One JSON object feeds both the campaign and the reward, so a single `campaign_id` serves the
// two.
std::shared_ptr<ZephylCampaignRewardInternal> Reward(const char* json) {
    auto j = ZephylJson::parse(json);
    return std::make_shared<ZephylCampaignRewardInternal>(std::make_shared<ZephylCampaignInternal>(j), j);
}

// The path must hold a value; it is dereferenced unchecked.
std::string NameOf(const ZephylText& path) { return fs::path(*path).filename().string(); }

} // namespace

TEST(Base64, RoundTripsAndRefusesWhatIsNotBase64) {
    // Lengths 0 to 4 cover each kind of padding. The last string needs its explicit length of 3,
    // because it starts with a zero byte that would otherwise end it.
    for (const std::string& bytes : std::vector<std::string>{"", "a", "ab", "abc", "abcd", std::string("\0\xff\x10", 3)})
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
    EXPECT_EQ(Base64::Encode("abc"), "YWJj");
    EXPECT_EQ(Base64::Encode("ab"), "YWI=");
    // In turn: a length that is not a multiple of four, padding inside a group, a character
    // outside the alphabet, and data after the padding.
    for (const char* bad : {"YWJ", "YW=j", "Y!Jj", "YQ==YQ=="}) EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
}

TEST(ZephylAssetCacheNames, KeysBecomeUrlSafeBase64Names) {
    zephyl_test::MediaCacheWorld world;
    const std::string dir = ZephylAssetCache::CacheDirectory();
    struct Case { std::string cookie; std::string name; };
    for (auto& c : {Case{"abc", "YWJj"}, Case{"~~~", "fn5-"}, Case{"???", "Pz8_"}, Case{"ab", "YWI="}})
        EXPECT_EQ(ZephylAssetCache::GetCacheFilePath(c.cookie, std::nullopt), dir + "/" + c.name) << c.cookie;

    // A texture and a video of the same URL get different files.
    EXPECT_EQ(*ZephylAssetCache::GetVideoCacheFilePath("abc"), dir + "/YWJj.mov");
    EXPECT_EQ(*ZephylAssetCache::GetTextureCacheFilePath("abc"), dir + "/YWJj");
}

TEST(ZephylAssetCacheNames, LongKeysAreCutFromTheFrontToFitTheWholePath) {
    std::string url = "https://cdn.example.com/media/";
    while (url.size() < 1000) url += "segment/";
    // 1000 bytes encode to 1336 characters, far more than the 255 allowed for the whole path, so
    // each case below has to cut.
    url.resize(1000);
    std::string encoded = Base64::Encode(url);
    // Repeats the character exchange of the cache, so that the cut names can be compared with the
    // full encoding.
    for (char& ch : encoded) if (ch == '/') ch = '_'; else if (ch == '+') ch = '-';

    struct Case { std::string dir, ext; };
    for (auto& c : {Case{"/tmp/cache/Zephyl", ""}, Case{"/tmp/cache/Zephyl", ".mov"}, Case{std::string(60, 'd'), ".qr"}}) {
        auto path = ZephylAssetCache::GetCacheFilePath(c.dir, url, c.ext, 255);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->size(), 255u) << c.ext;
        // Takes off the folder, the slash and the extension. For the 60-character folder with
        // `.qr` that leaves 255 - 60 - 1 - 3 = 191 characters.
        std::string name = path->substr(c.dir.size() + 1, path->size() - c.dir.size() - 1 - c.ext.size());
        EXPECT_EQ(name, encoded.substr(encoded.size() - name.size())) << "keeps the end of the encoding";
        EXPECT_TRUE(path->ends_with(c.ext));
    }
    // A folder of 60 characters leaves 194, 191 and 190 characters for the three kinds of name.
    std::string dir60(60, 'd');
    // The number subtracted is folder, slash and extension together: 61, then 64 for `.qr` and 65
    // for `.mov`.
    EXPECT_EQ(ZephylAssetCache::GetCacheFilePath(dir60, url, "", 255)->size() - 61, 194u);
    EXPECT_EQ(ZephylAssetCache::GetCacheFilePath(dir60, url, ".qr", 255)->size() - 64, 191u);
    EXPECT_EQ(ZephylAssetCache::GetCacheFilePath(dir60, url, ".mov", 255)->size() - 65, 190u);

    // No name: empty cookie, or nothing left for it.
    EXPECT_EQ(ZephylAssetCache::GetCacheFilePath(dir60, "", "", 255), std::nullopt);
    EXPECT_EQ(ZephylAssetCache::GetCacheFilePath(dir60, std::nullopt, "", 255), std::nullopt);
    // 250 characters, a slash and `.mov` already make 255, which leaves nothing for the name. With
    // 249 one character remains, and that is enough.
    EXPECT_EQ(ZephylAssetCache::GetCacheFilePath(std::string(250, 'd'), "abc", ".mov", 255), std::nullopt);
    EXPECT_TRUE(ZephylAssetCache::GetCacheFilePath(std::string(249, 'd'), "abc", ".mov", 255));
}

TEST(ZephylAssetCacheNames, QrCodeKeysAreUserRewardAndCode) {
    zephyl_test::MediaCacheWorld world;
    auto noCode = Reward(R"({"campaign_id": "r1"})");
    auto withCode = Reward(R"({"campaign_id": "r1", "redemption_code": "ABC"})");
    // Without a code the key still ends in an underscore, so the code always has its own place
    // after user and reward.
    EXPECT_EQ(NameOf(ZephylAssetCache::GetQRCodeCacheFilePath("u", noCode.get())), Base64::Encode("u_r1_") + ".qr");
    EXPECT_EQ(NameOf(ZephylAssetCache::GetQRCodeCacheFilePath("u", withCode.get())), Base64::Encode("u_r1_ABC") + ".qr");

    ZephylAssetCache cache;
    // The parameter name is part of the check because it differs between entry points: `userID`
    // when fetching a code, `userId` when building its path.
    auto expectNull = [](auto call, const char* param) {
        try {
            call();
            ADD_FAILURE() << "no error for " << param;
        } catch (const ZephylArgumentError& e) {
            EXPECT_EQ(e.paramName, param);
        }
    };
    expectNull([&] { cache.GetQRCode(std::nullopt, noCode.get()); }, "userID");
    expectNull([&] { cache.GetQRCode("u", nullptr); }, "reward");
    expectNull([&] { cache.SaveQRCode("u", noCode.get(), std::nullopt); }, "qrCode");
    expectNull([&] { cache.GetTexture(std::nullopt, nullptr, nullptr); }, "url");
    expectNull([&] { ZephylAssetCache::GetQRCodeCacheFilePath(std::nullopt, noCode.get()); }, "userId");
    expectNull([&] { ZephylAssetCache::GetVideoCacheFilePath(std::nullopt); }, "url");

    EXPECT_EQ(cache.GetQRCode("u", withCode.get()), std::nullopt);
    EXPECT_TRUE(cache.SaveQRCode("u", withCode.get(), "data:image/png;base64,AAAA"));
    EXPECT_EQ(cache.GetQRCode("u", withCode.get()), "data:image/png;base64,AAAA");
    // The same user and campaign without a code form another key, so the saved entry must not turn
    // up here.
    EXPECT_EQ(cache.GetQRCode("u", noCode.get()), std::nullopt);
    cache.ReleaseTexture(ZephylText(std::nullopt), false);   // nothing to release: no error
    cache.ReleaseTexture(static_cast<const engine::Texture*>(nullptr), true);
}

TEST(ZephylAssetCacheDisk, FolderIsPrivateAndWritesLeaveOnlyWholeFiles) {
    zephyl_test::MediaCacheWorld world;
    const std::string& dir = ZephylAssetCache::CacheDirectory();
    EXPECT_EQ(fs::path(dir), engine::Paths::temporaryCachePath() / "Zephyl");
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    // The mask keeps the permission bits only; 0700 gives access to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    auto path = ZephylAssetCache::GetTextureCacheFilePath("https://a.example/x.png");
    // This query also takes the first listing, so the hit after the write shows that writing
    // updates the index.
    EXPECT_FALSE(ZephylAssetCache::FileExistsInCache(path));
    ZephylAssetCache::WriteBytesToCache(path, "bytes");
    EXPECT_TRUE(ZephylAssetCache::FileExistsInCache(path));
    EXPECT_EQ(ZephylAssetCache::ReadBytesFromCache(path), "bytes");
    EXPECT_EQ(engine::Files::List(dir), std::vector<std::string>{NameOf(path)}) << "no temporary file stays";

    // Writing a key with no name fails in the write and lists nothing.
    EXPECT_THROW(ZephylAssetCache::WriteBytesToCache(ZephylAssetCache::GetTextureCacheFilePath(""), "x"), std::exception);
}

TEST(ZephylAssetCacheDisk, IndexIsTheFirstListingThenOwnChanges) {
    zephyl_test::MediaCacheWorld world;
    const std::string dir = ZephylAssetCache::CacheDirectory();
    auto a = *ZephylAssetCache::GetTextureCacheFilePath("a");
    auto b = *ZephylAssetCache::GetVideoCacheFilePath("b");
    engine::Files::WriteAll(a, "A");   // there before the first listing
    // The first query lists the folder. From here on the index changes only through the cache's
    // own calls.
    EXPECT_TRUE(ZephylAssetCache::FileExistsInCache(a));
    engine::Files::WriteAll(b, "B");   // appears behind the index's back
    EXPECT_FALSE(ZephylAssetCache::FileExistsInCache(b));
    fs::remove(a);                     // vanishes behind its back
    // Still reported although the file is gone: a hit in the index is not checked against the
    // disk.
    EXPECT_TRUE(ZephylAssetCache::FileExistsInCache(a));

    ZephylAssetCache::WriteBytesToCache(b, "B");
    // The file has already vanished, yet deleting its key must still take it out of the index.
    ZephylAssetCache::DeleteTextureFromDiskCache("a");
    EXPECT_FALSE(ZephylAssetCache::FileExistsInCache(a));
    fs::create_directories(dir + "/keep");
    ZephylAssetCache::ClearCache();
    EXPECT_FALSE(ZephylAssetCache::FileExistsInCache(b));
    EXPECT_EQ(engine::Files::List(dir), std::vector<std::string>{"keep"}) << "files go, folders stay";
}

TEST(IOUtils, DeletesQuietlyAndClearsOnlyFiles) {
    zephyl_test::MediaCacheWorld world;
    engine::testing::LogCapture log;
    fs::path dir = world.world.folder() / "io";
    fs::create_directories(dir / "sub");
    engine::Files::WriteAll(dir / "one", "1");
    engine::Files::WriteAll(dir / "sub" / "two", "2");
    // A missing file, a null path and a missing folder must all pass without an exception or a log
    // line.
    IOUtils::DeleteFile((dir / "missing").string());
    IOUtils::DeleteFile(std::nullopt);
    IOUtils::ClearDirectory((dir / "missing").string());
    // Only files directly in the folder go: `one` is deleted, while `sub/two` stays.
    IOUtils::ClearDirectory(dir.string());
    EXPECT_FALSE(fs::exists(dir / "one"));
    EXPECT_TRUE(fs::exists(dir / "sub" / "two"));
    EXPECT_TRUE(log.lines.empty());
}

TEST(ZephylAssetCacheFolder, ALinkInPlaceOfTheFolderIsNeverUsed) {
    zephyl_test::MediaCacheWorld world;
    engine::testing::LogCapture log;
    const fs::path elsewhere = world.world.folder() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(engine::Paths::temporaryCachePath());
    // The link has to exist before the first cache call, because that is when the folder is
    // checked.
    fs::create_directory_symlink(elsewhere, engine::Paths::temporaryCachePath() / "Zephyl");
    // A path still comes back; the refusal shows in the log and as an exception when something is
    // written.
    const std::string path = *ZephylAssetCache::GetCacheFilePath(std::string("k"), std::nullopt);
    EXPECT_TRUE(log.Contains("is not a folder of this user"));
    EXPECT_THROW(ZephylAssetCache::WriteBytesToCache(path, "bytes"), std::runtime_error);
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_TRUE(ZephylAssetCache::CachedFiles().empty());
}

TEST(ZephylAssetCacheFolder, AnOpenFolderIsMadePrivate) {
    zephyl_test::MediaCacheWorld world;
    const fs::path folder = engine::Paths::temporaryCachePath() / "Zephyl";
    // Creating the folder applies the process umask, so the open mode has to be set separately to
    // be exactly 0777.
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0777);
    // The first use of the cache must tighten a folder that already exists, not only one it
    // creates itself.
    ZephylAssetCache::WriteBytesToCache(*ZephylAssetCache::GetCacheFilePath(std::string("k"), std::nullopt), "bytes");
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}
