/*
 * Exercises a pool that hands out textures by size, format and two flags, takes them back for
 * reuse, and keeps its memory under two limits. Get serves an idle texture of the same key or
 * creates one, and Release makes a texture idle, which moves its bytes into the pooled count while
 * they stay in the allocated one. When room is needed, idle textures are destroyed and those still
 * in use are left alone. The tests follow the byte counters through these steps, mostly with
 * 512x512 RGBA32 textures, which take 512 * 512 * 4 bytes, or 1 MB each.
 */
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/ingameads/textures/AtlasTexturePool.h"
#include "engine/platform/Clock.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using TF = TextureFormat;

namespace {
constexpr int64_t MB = AtlasTexturePool::MB2B;

// A pool with small limits, so the tests move megabytes rather than hundreds of them.
struct SmallPool {
    AtlasTexturePool pool;
    SmallPool() {
        // Lowering the allocated limit pulls the pooled one down to 16 MB with it; the next call
        // then brings that to 8 MB.
        pool.SetAllocatedMemoryLimit(16 * MB);
        pool.SetPooledMemoryLimit(8 * MB);
    }
};

// Sets the shared clock to a fixed time, so the tests decide which key was requested last. A test
// that uses it has to call Clock::Release at its end.
void At(int seconds) { engine::Clock::Set(engine::DateTime{2026, 3, 1, 10, 0, seconds}); }
} // namespace

TEST(AtlasTexturePool, AGivenBackTextureIsReusedForExactlyItsKey) {
    AtlasTexturePool pool;
    auto a = pool.Get(64, 32, TF::RGBA32, false, false);
    ASSERT_TRUE(a);
    EXPECT_TRUE(pool.IsCreatedFromPool(a.get()));
    pool.Release(a);
    EXPECT_EQ(pool.PooledMemory(), 64 * 32 * 4);
    EXPECT_EQ(pool.Get(64, 32, TF::RGBA32, false, false), a);   // the very texture, nothing made
    EXPECT_EQ(pool.PooledMemory(), 0);
    pool.Release(a);
    // Only the last flag differs, and that is enough: the idle texture stays in the pool and a
    // second one is created, so the allocated bytes double to 16384.
    auto readable = pool.Get(64, 32, TF::RGBA32, false, true);   // another key
    EXPECT_NE(readable, a);
    EXPECT_EQ(pool.CreatedCount(), 2u);
    EXPECT_EQ(pool.AllocatedMemory(), 2 * 64 * 32 * 4);
}

TEST(AtlasTexturePool, IdleTexturesOfTheLeastRecentlyRequestedKeysGoFirst) {
    SmallPool p;
    At(1);
    std::vector<std::shared_ptr<engine::Texture>> older, newer;
    for (int i = 0; i < 3; ++i) older.push_back(p.pool.Get(512, 512, TF::RGBA32, false, false));   // 1 MB each
    At(2);
    for (int i = 0; i < 3; ++i) newer.push_back(p.pool.Get(512, 512, TF::RGBA32, false, true));
    // Two idle textures have the key requested at second 1 and one has the key requested at second
    // 2, while one older and two newer textures stay in use.
    p.pool.Release(older[0]);
    p.pool.Release(older[1]);
    p.pool.Release(newer[0]);
    ASSERT_EQ(p.pool.AllocatedMemory(), 6 * MB);
    ASSERT_EQ(p.pool.PooledMemory(), 3 * MB);

    At(3);
    auto big = p.pool.Get(1024, 1024, TF::RGBA32, false, false);   // 4 MB: at most 8 - 4 may stay allocated first
    ASSERT_TRUE(big);
    // Of the 6 MB allocated only 4 may remain, so 2 MB must go. The two idle textures of the older
    // key cover that exactly, and 4 + 4 gives 8 MB.
    EXPECT_EQ(p.pool.AllocatedMemory(), 8 * MB);
    EXPECT_EQ(p.pool.PooledMemory(), 1 * MB);   // the newer key's idle texture stays
    EXPECT_FALSE(p.pool.IsCreatedFromPool(older[0].get()));
    EXPECT_FALSE(p.pool.IsCreatedFromPool(older[1].get()));
    EXPECT_TRUE(p.pool.IsCreatedFromPool(newer[0].get()));
    for (auto& t : newer) EXPECT_TRUE(p.pool.IsCreatedFromPool(t.get()));   // textures in use are never taken
    engine::Clock::Release();
}

TEST(AtlasTexturePool, ARequestPastTheHardLimitIsRefused) {
    AtlasTexturePool pool;
    engine::testing::LogCapture log;
    EXPECT_FALSE(pool.Get(8200, 8200, TF::RGBA32, false, false));   // 256.5 MB
    EXPECT_TRUE(log.Contains("Failed to allocate 8200x8200 texture. Texture size 256.5 MB exceeds maximum memory limit."));
    EXPECT_EQ(pool.AllocatedMemory(), 0);
}

TEST(AtlasTexturePool, LimitsKeepThePooledOneUnderTheAllocatedOne) {
    AtlasTexturePool pool;
    // The allocated limit is 256 MB at this point, so 300 is refused, and the next line checks
    // that the old value survived the failed call.
    EXPECT_THROW(pool.SetPooledMemoryLimit(300 * MB), ZephylArgumentError);
    EXPECT_EQ(pool.PooledMemoryLimit(), 128 * MB);
    pool.SetPooledMemoryLimit(256 * MB);   // equal is fine
    pool.SetPooledMemoryLimit(128 * MB);

    std::vector<std::shared_ptr<engine::Texture>> textures;
    for (int i = 0; i < 3; ++i) textures.push_back(pool.Get(512, 512, TF::RGBA32, false, false));
    pool.Release(textures[0]);
    pool.Release(textures[1]);
    // Three textures are allocated and two of them idle. Getting from 3 MB down to 2 costs one
    // idle texture, which leaves one idle and one in use.
    pool.SetAllocatedMemoryLimit(2 * MB);   // lowers the pooled limit and trims idle textures
    EXPECT_EQ(pool.PooledMemoryLimit(), 2 * MB);
    EXPECT_EQ(pool.AllocatedMemory(), 2 * MB);
    EXPECT_EQ(pool.PooledMemory(), 1 * MB);
    EXPECT_EQ(pool.GetCurrentMemoryString(), "2/2 MB (100%) used, 1/2 MB pooled");
}

TEST(AtlasTexturePool, AReadBackAtlasIsDestroyedWhenGivenBack) {
    AtlasTexturePool pool;
    auto atlas = pool.Get(32, 32, TF::RGBA32, true, true);
    // The texture was requested as readable and is no longer so. Kept under its old key, it could
    // be handed to a later caller who needs to read its pixels, so Release destroys it and both
    // counters return to 0.
    pool.MakeNoLongerReadable(atlas.get());   // what the read-back path does after its upload
    pool.Release(atlas);
    EXPECT_FALSE(pool.IsCreatedFromPool(atlas.get()));
    EXPECT_EQ(pool.AllocatedMemory(), 0);
    EXPECT_EQ(pool.PooledMemory(), 0);
}
