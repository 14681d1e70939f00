#pragma once
// Turns image URLs into shared textures. Each URL has one record with a reference count; the
// first request loads the image from the disk cache or, failing that, downloads it and keeps
// the raw bytes on disk. Textures no one holds stay in memory until the memory limits push
// them out, the least recently requested first.
#include "ZephylSDK/core/util/ZephylLogFlags.h"
#include "ZephylSDK/core/ZephylText.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine { class Behaviour; class Texture; }

namespace QuillfenZephylSDK {

class ZephylTextureCache {
public:
    using TextureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;

    static constexpr int64_t MB2B = 1048576;

    class TextureInfo {
    public:
        virtual ~TextureInfo() = default;
        std::string Url;
        std::string Name;
        int64_t TextureMemorySize = 0;
        int64_t AccessTimestamp = 0;   // UTC ticks of 100 ns since 0001-01-01
        int32_t RefCount = 0;
        std::shared_ptr<engine::Texture> Texture;

        virtual void UpdateAccessTimestamp();
    };

    explicit ZephylTextureCache(engine::Behaviour* routineHost = nullptr);
    virtual ~ZephylTextureCache();

    ZephylTextureCacheLogFlags LogFlags = ZephylTextureCacheLogFlags::None;
    int64_t TextureMemoryLimit() const { return _textureMemoryLimit; }
    int64_t TextureCacheMemoryLimit() const { return _textureCacheMemoryLimit; }
    int64_t UsedTextureMemory() const { return _usedTextureMemory; }

    virtual void GetTextureAsync(const ZephylText& url, TextureCallback callback);
    virtual void ReleaseTexture(const ZephylText& url, bool force);
    virtual bool IsTextureFromCache(const engine::Texture* texture) const;
    virtual void ReleaseTexture(const engine::Texture* texture, bool force);
    virtual void ReleaseTexture(const std::shared_ptr<TextureInfo>& textureInfo, bool force);
    virtual void PreDownloadTexture(const ZephylText& url);
    virtual void SetTextureMemoryLimit(int64_t value);
    virtual void SetTextureCacheMemoryLimit(int64_t value);
    virtual void DestroyTexture(const std::shared_ptr<TextureInfo>& textureInfo, bool removeFromAllocatedList);
    virtual engine::Routine LoadTextureFromDiskAsync(std::string url, TextureCallback callback);
    virtual bool WriteTextureToCache(const std::string& url, std::string_view data);
    virtual void AddTextureDownloadListener(const std::string& url, TextureCallback callback);
    virtual engine::Routine DownloadTextureAsync(std::string url, TextureCallback callback);
    virtual void OnTextureDownloadFinished(const std::string& url, std::shared_ptr<engine::Texture> texture);
    // True when the record now holds the texture; false when the hard limit refused it.
    virtual bool CacheTextureInMemory(const std::string& url, std::shared_ptr<engine::Texture> texture);
    virtual void DestroyOldTextures(int64_t maxUsedTextureMemory, bool force);
    virtual std::string GetCurrentMemoryString() const;
    virtual std::string GetCurrentMemoryString(int64_t used) const;

    static std::string GetFileName(const std::string& url);
    static std::string B2MB(int64_t bytes);

    // Inspection.
    std::shared_ptr<const TextureInfo> FindTextureInfo(const std::string& url) const;
    bool IsLoading(const std::string& url) const;
    size_t AllocatedCount() const { return _allocatedTextureInfoList.size(); }

private:
    std::shared_ptr<TextureInfo> GetOrCreateTextureInfo(const std::string& url);
    void StartLoadTexture(const std::string& url);
    engine::Routine LoadTextureAsync(std::string url);
    bool IsLoadRunning(const std::string& url);
    void Log(const std::string& content) const;

    int64_t _textureMemoryLimit = 268435456;
    int64_t _textureCacheMemoryLimit = 134217728;
    int64_t _usedTextureMemory = 0;
    std::map<std::string, std::shared_ptr<TextureInfo>> _textureInfosByUrl;
    std::map<const engine::Texture*, std::shared_ptr<TextureInfo>> _textureInfosByTexture;
    std::vector<std::shared_ptr<TextureInfo>> _allocatedTextureInfoList;
    std::map<std::string, engine::RoutineHandle> _textureDownloadsByUrl;
    std::map<std::string, std::vector<TextureCallback>> _textureDownloadListenersByUrl;
    engine::Ref<engine::Behaviour> _routineHost;
    bool _hasRoutineHost = false;
    // Guards routines that outlive the cache.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace QuillfenZephylSDK
