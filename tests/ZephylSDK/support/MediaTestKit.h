#pragma once
// Shared bits of the media cache tests: a fresh cache folder per test, frame pumping while
// background downloads finish, and PNG bytes of a given size.
#include "ZephylSDK/core/cache/ZephylAssetCache.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture.h"
#include "engine/testing/World.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace zephyl_test {

// Each test starts with an empty cache folder inside its World, as a new process would.
class MediaCacheWorld {
public:
    MediaCacheWorld() { QuillfenZephylSDK::ZephylAssetCache::ResetDiskState(); }
    ~MediaCacheWorld() { QuillfenZephylSDK::ZephylAssetCache::ResetDiskState(); }

    // Runs frames until `done` holds; gives up after a generous bound so a broken test ends.
    bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            world.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    engine::testing::World world;
};

inline std::string PngBytes(int width, int height, engine::Color32 color = {200, 10, 10, 255}) {
    engine::Texture t(width, height);
    t.Fill(color);
    auto file = std::filesystem::temp_directory_path() /
                ("zephyl-png-" + std::to_string(::getpid()) + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    t.SavePng(file);
    auto bytes = engine::Files::ReadAll(file);
    std::filesystem::remove(file);
    return bytes.value_or("");
}

} // namespace zephyl_test
