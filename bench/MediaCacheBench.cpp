// Loading cached campaign images: 200 PNG textures of 512 x 512 from the disk cache (read
// and decoded on background threads), and the same 200 answered from memory.
#include "ZephylSDK/core/cache/ZephylAssetCache.h"
#include "engine/render/Texture.h"
#include "engine/testing/World.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {
using QuillfenZephylSDK::ZephylAssetCache;

// Times the asset cache at its two levels. Both benchmarks first fill the disk cache with the same
// image under 200 URLs; one then loads them through a fresh cache each iteration, the other asks a
// cache that has already loaded them.
constexpr int kCount = 200;

// The picture is encoded once and its bytes are stored under each URL's own cache path, so every
// URL is a separate entry to read and decode.
std::vector<std::string> WriteCachedImages() {
    engine::Texture picture(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) picture.SetPixel(x, y, {uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255});
    auto file = engine::Paths::temporaryCachePath() / "picture.png";
    picture.SavePng(file);
    std::string png = *engine::Files::ReadAll(file);
    std::vector<std::string> urls;
    for (int i = 0; i < kCount; ++i) {
        urls.push_back("https://cdn.example.com/campaigns/" + std::to_string(i) + "/prize.png");
        ZephylAssetCache::WriteBytesToCache(ZephylAssetCache::GetTextureCacheFilePath(urls.back()), png);
    }
    return urls;
}

void BM_Load200CachedTexturesFromDisk(benchmark::State& state) {
    engine::testing::World world;
    ZephylAssetCache::ResetDiskState();
    auto urls = WriteCachedImages();
    for (auto _ : state) {
        // A new cache each iteration holds no textures from the last one.
        ZephylAssetCache cache;
        int answered = 0;
        for (auto& url : urls) cache.GetTexture(url, nullptr, [&](const std::string&, std::shared_ptr<engine::Texture> t) { answered += t != nullptr; });
        // Callbacks write to a local counter, so the loop must not end before all 200 have
        // answered. The short sleep leaves the processor to the background threads.
        while (answered < kCount) {
            world.Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    ZephylAssetCache::ResetDiskState();
}
// Real time is used because the main thread's CPU time would miss the decoding done on other
// threads.
BENCHMARK(BM_Load200CachedTexturesFromDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Get200TexturesFromMemory(benchmark::State& state) {
    engine::testing::World world;
    ZephylAssetCache::ResetDiskState();
    auto urls = WriteCachedImages();
    ZephylAssetCache cache;
    int answered = 0;
    auto count = [&](const std::string&, std::shared_ptr<engine::Texture> t) { answered += t != nullptr; };
    for (auto& url : urls) cache.GetTexture(url, nullptr, count);
    while (answered < kCount) world.Frame();
    for (auto _ : state) {
        for (auto& url : urls) cache.GetTexture(url, nullptr, count);
        // Each timed request is matched by one release, while the untimed first load is never
        // released.
        for (auto& url : urls) cache.ReleaseTexture(url, false);
    }
    ZephylAssetCache::ResetDiskState();
}
BENCHMARK(BM_Get200TexturesFromMemory)->Unit(benchmark::kMicrosecond);

} // namespace
