/*
 * Adapts the asset cache to the provider interface: it wraps plain string URLs as ZephylText and
 * drops the URL that the cache passes back to its callbacks. Receivers get raw pointers, so the
 * reference taken by a request has to be given back through ReleaseTexture once the picture is no
 * longer shown.
 */
#include "ZephylSDK/core/cache/ZephylAssetCacheMediaProvider.h"

#include "ZephylSDK/core/cache/ZephylAssetCache.h"
#include "engine/render/Texture.h"

namespace QuillfenZephylSDK {

void ZephylAssetCacheMediaProvider::GetTexture(const std::string& url, engine::Texture* fallback,
                                               std::function<void(engine::Texture*)> onGet) {
    // The cache gets null as its default because `fallback` is a raw pointer without a shared
    // owner to pass on. The lambda puts it in when the answer is null, so the cache never sees it.
    _cache.GetTexture(ZephylText(url), nullptr,
                      [fallback, onGet = std::move(onGet)](const std::string&, std::shared_ptr<engine::Texture> texture) {
                          // The texture cache keeps the texture while the reference taken here is held.
                          if (onGet) onGet(texture ? texture.get() : fallback);
                      });
}

void ZephylAssetCacheMediaProvider::GetVideoURL(const std::string& url, std::function<void(const ZephylText& fileURL)> onGet) {
    _cache.GetVideoURL(ZephylText(url), [onGet = std::move(onGet)](const std::string&, const ZephylText& filePath) {
        if (onGet) onGet(filePath);
    });
}

void ZephylAssetCacheMediaProvider::PreDownloadTexture(const std::string& url) { _cache.PreDownloadTexture(ZephylText(url)); }

void ZephylAssetCacheMediaProvider::ReleaseTexture(const std::string& url, bool force) { _cache.ReleaseTexture(ZephylText(url), force); }

// Static call: this acts on the disk side shared by the process, not through `_cache`.
void ZephylAssetCacheMediaProvider::DeleteTextureFromDiskCache(const ZephylText& url) { ZephylAssetCache::DeleteTextureFromDiskCache(url); }

void ZephylAssetCacheMediaProvider::DeleteVideoFromDiskCache(const ZephylText& url) { ZephylAssetCache::DeleteVideoFromDiskCache(url); }

engine::Texture* ZephylAssetCacheMediaProvider::GetTestTexture(int, int, int) { return nullptr; }

} // namespace QuillfenZephylSDK
