/*
 * Stands in for the global media provider as long as the object lives, so code under test reaches
 * it without being handed a pointer. Each request is appended to a list that tests read back, and
 * the two fetching calls run their callback before they return, so no frames need pumping. The
 * texture fields can be reassigned to choose what later calls deliver.
 */
#pragma once
// Records what the records ask of the asset cache, and answers at once.
#include "ZephylSDK/core/cache/ZephylMediaProvider.h"

#include <string>
#include <vector>

namespace zephyl_test {

class FakeMediaProvider final : public QuillfenZephylSDK::IZephylMediaProvider {
public:
    FakeMediaProvider() { QuillfenZephylSDK::ZephylMediaProvider::Set(this); }
    // Clears the global slot instead of restoring an earlier provider, so two of these should not
    // overlap.
    ~FakeMediaProvider() override { QuillfenZephylSDK::ZephylMediaProvider::Set(nullptr); }

    void GetTexture(const std::string& url, engine::Texture* fallback, std::function<void(engine::Texture*)> onGet) override {
        textureRequests.push_back(url);
        lastFallback = fallback;
        onGet(fetched);
    }
    void GetVideoURL(const std::string& url, std::function<void(const QuillfenZephylSDK::ZephylText&)> onGet) override {
        videoRequests.push_back(url);
        // Numbered by request, not by URL: asking twice for the same video gives 1.mov, then
        // 2.mov.
        onGet(std::string("file:///cache/") + std::to_string(videoRequests.size()) + ".mov");
    }
    void PreDownloadTexture(const std::string& url) override { preDownloads.push_back(url); }
    void ReleaseTexture(const std::string& url, bool) override { releases.push_back(url); }
    // A null URL is logged as <null>, which keeps it distinct from an empty one.
    void DeleteTextureFromDiskCache(const QuillfenZephylSDK::ZephylText& url) override { deletedTextures.push_back(url.value_or("<null>")); }
    void DeleteVideoFromDiskCache(const QuillfenZephylSDK::ZephylText& url) override { deletedVideos.push_back(url.value_or("<null>")); }
    engine::Texture* DefaultPrizeBox() override { return defaultBox; }
    engine::Texture* GetTestTexture(int w, int h, int index) override {
        testTextures.push_back(std::to_string(w) + "x" + std::to_string(h) + "_" + std::to_string(index));
        return testTexture;
    }

    // Stand-in texture pointers: never dereferenced.
    engine::Texture* fetched = reinterpret_cast<engine::Texture*>(0x1000);
    // The addresses differ so that a test can tell which source a texture came from.
    engine::Texture* defaultBox = reinterpret_cast<engine::Texture*>(0x2000);
    engine::Texture* testTexture = reinterpret_cast<engine::Texture*>(0x3000);
    engine::Texture* lastFallback = nullptr;
    std::vector<std::string> textureRequests, videoRequests, preDownloads, releases, deletedTextures, deletedVideos, testTextures;
};

} // namespace zephyl_test
