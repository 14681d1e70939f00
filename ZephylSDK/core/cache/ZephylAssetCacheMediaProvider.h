#pragma once
// The records' media access over the facade's asset cache: pictures come as shared textures
// of the texture cache (one reference per request), videos as files of the video cache, and
// the default prize box is the facade's authored one. The facade installs it while it lives.
#include "ZephylSDK/core/cache/ZephylMediaProvider.h"

namespace QuillfenZephylSDK {

class ZephylAssetCache;

class ZephylAssetCacheMediaProvider final : public IZephylMediaProvider {
public:
    // `defaultPrizeBox` is asked at each use, so a later change of the setting counts.
    ZephylAssetCacheMediaProvider(ZephylAssetCache& cache, std::function<engine::Texture*()> defaultPrizeBox)
        : _cache(cache), _defaultPrizeBox(std::move(defaultPrizeBox)) {}

    void GetTexture(const std::string& url, engine::Texture* fallback, std::function<void(engine::Texture*)> onGet) override;
    void GetVideoURL(const std::string& url, std::function<void(const ZephylText& fileURL)> onGet) override;
    void PreDownloadTexture(const std::string& url) override;
    void ReleaseTexture(const std::string& url, bool force) override;
    void DeleteTextureFromDiskCache(const ZephylText& url) override;
    void DeleteVideoFromDiskCache(const ZephylText& url) override;
    engine::Texture* DefaultPrizeBox() override { return _defaultPrizeBox ? _defaultPrizeBox() : nullptr; }
    // The test creatives of the local test ads come from the in-game ads, which are not
    // part of the core: none here.
    engine::Texture* GetTestTexture(int width, int height, int index) override;

private:
    ZephylAssetCache& _cache;
    std::function<engine::Texture*()> _defaultPrizeBox;
};

} // namespace QuillfenZephylSDK
