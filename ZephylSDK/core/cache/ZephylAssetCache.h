#pragma once
// The SDK's one access point to downloaded media: shared, reference-counted textures, local
// files of downloaded videos and stored QR-code images. It also owns the media cache folder
// "Zephyl" under the temporary cache folder: one file per key, named from the URL-safe
// base64 of the key and cut from the front so that the whole path stays within 255
// characters. The disk side (folder, file index, names) is static and shared by the process.
//
//   cache.GetTexture(url, fallback, [](const std::string& url, std::shared_ptr<engine::Texture> t) { ... });
//   ...
//   cache.ReleaseTexture(url, false);   // one release for every GetTexture
#include "ZephylSDK/core/cache/IZephylAssetCache.h"
#include "ZephylSDK/core/util/ZephylLogFlags.h"
#include "ZephylSDK/core/ZephylText.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace engine { class Behaviour; class Texture; }

namespace QuillfenZephylSDK {

class IZephylReward;
class ZephylTextureCache;
class ZephylVideoCache;
class ZephylQrCodeCache;

class ZephylAssetCache : public IZephylAssetCache {
public:
    using OnTextureGet = std::function<void(const std::string& url, std::shared_ptr<engine::Texture> texture)>;
    // The path is null when the video was not obtained.
    using OnVideoGet = std::function<void(const std::string& url, const ZephylText& filePath)>;

    static constexpr int DefaultMaxPathLength = 255;
    static constexpr int64_t MB2B = 1048576;

    // Loads run as routines of `routineHost` (the facade) and stop with it; without a host
    // they run on their own.
    explicit ZephylAssetCache(engine::Behaviour* routineHost = nullptr);
    ~ZephylAssetCache() override;
    ZephylAssetCache(const ZephylAssetCache&) = delete;

    virtual void GetTexture(const ZephylText& url, std::shared_ptr<engine::Texture> defaultTexture, OnTextureGet onGet);
    virtual void PreDownloadTexture(const ZephylText& url);
    virtual void GetVideoURL(const ZephylText& url, OnVideoGet onGet);
    ZephylText GetQRCode(const ZephylText& userID, const IZephylReward* reward) override;
    bool SaveQRCode(const ZephylText& userID, const IZephylReward* reward, const ZephylText& qrCode) override;
    // The facade's ClearCache: the static ClearCache below.
    void ClearCacheFolder() override { ClearCache(); }
    virtual void SetTextureMemoryCapacity(int64_t textureMemoryCapacity);
    virtual void ReleaseTexture(const ZephylText& url, bool force);
    void ReleaseTexture(const engine::Texture* texture, bool force) override;
    virtual bool IsTextureFromCache(const engine::Texture* texture) const;

    ZephylTextureCacheLogFlags TextureCacheLogFlags() const;
    void SetTextureCacheLogFlags(ZephylTextureCacheLogFlags flags);
    int64_t TextureMemoryLimit() const;
    void SetTextureMemoryLimit(int64_t value);
    int64_t TextureCacheMemoryLimit() const;
    void SetTextureCacheMemoryLimit(int64_t value);
    int64_t UsedTextureMemory() const;

    ZephylTextureCache& textureCache() { return *_textureCache; }
    ZephylVideoCache& videoCache() { return *_videoCache; }

    // The disk side.
    // The folder's full path; created (private to the user, mode 0700) on first use. A folder
    // that is then not a real folder of this user, or cannot be made private, is not used:
    // nothing is listed, read through "file://" or written there.
    static const std::string& CacheDirectory();
    // Full paths of the files known to be in the folder: the listing on first use, then
    // kept up to date by this class's own writes and deletes.
    static const std::set<std::string>& CachedFiles();
    static bool FileExistsInCache(const ZephylText& path);
    // Read and write errors are thrown (std::runtime_error).
    static std::string ReadBytesFromCache(const ZephylText& path);
    static std::string ReadTextFromCache(const ZephylText& path);
    // Writes to a temporary name beside the file and renames it into place.
    static void WriteBytesToCache(const ZephylText& path, std::string_view data);
    static void WriteTextToCache(const ZephylText& path, std::string_view text);
    static void DeleteFileFromCache(const ZephylText& path);
    static void DeleteTextureFromDiskCache(const ZephylText& url);
    static void DeleteVideoFromDiskCache(const ZephylText& url);
    static ZephylText GetTextureCacheFilePath(const ZephylText& url);
    static ZephylText GetVideoCacheFilePath(const ZephylText& url);
    static ZephylText GetQRCodeCacheFilePath(const ZephylText& userId, const IZephylReward* reward);
    static ZephylText GetCacheFilePath(const ZephylText& cookie, const ZephylText& ext);
    static ZephylText GetCacheFilePath(const ZephylText& directory, const ZephylText& cookie, const ZephylText& ext,
                                       int maxPathLength);
    static void ClearCache();

    // Forgets the folder path, the file index and the name memo, so that the next use
    // starts again from the current temporary cache folder (hosts that move it, tests).
    static void ResetDiskState();

private:
    std::unique_ptr<ZephylTextureCache> _textureCache;
    std::unique_ptr<ZephylVideoCache> _videoCache;
    std::unique_ptr<ZephylQrCodeCache> _qrCodeCache;

    static inline std::optional<std::string> _cachePath;
    static inline bool _cacheFolderUsable = false;   // created, ours and private (mode 0700)
    static inline std::optional<std::set<std::string>> _cachedFiles;
    static inline std::map<std::pair<std::string, std::string>, ZephylText> _cacheFileNames;
};

} // namespace QuillfenZephylSDK
