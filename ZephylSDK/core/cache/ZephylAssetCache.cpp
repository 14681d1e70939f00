/*
 * Answers requests for textures, videos and QR-code pictures through three caches it owns, and
 * manages the disk folder with their files. On the disk side, a URL or QR-code identity is turned
 * into a file path, and a set of known paths tells whether that file is there without asking the
 * disk. The folder is chosen and checked on first use, and its usable flag decides whether files
 * are listed or written. Path, flag, file set and remembered names belong together, and
 * ResetDiskState drops them as one.
 */
#include "ZephylSDK/core/cache/ZephylAssetCache.h"

#include "ZephylSDK/core/util/Base64.h"
#include "ZephylSDK/core/cache/IOUtils.h"
#include "ZephylSDK/core/IZephylReward.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/web/ZephylDownload.h"
#include "ZephylSDK/core/cache/ZephylMediaContainer.h"
#include "ZephylSDK/core/cache/ZephylQrCodeCache.h"
#include "ZephylSDK/core/cache/ZephylTextureCache.h"
#include "ZephylSDK/core/cache/ZephylVideoCache.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace QuillfenZephylSDK {
namespace fs = std::filesystem;

ZephylAssetCache::ZephylAssetCache(engine::Behaviour* routineHost)
    : _textureCache(std::make_unique<ZephylTextureCache>(routineHost)),
      _videoCache(std::make_unique<ZephylVideoCache>(routineHost)),
      _qrCodeCache(std::make_unique<ZephylQrCodeCache>()) {}

// Defined here because deleting the three owned caches needs their complete types.
ZephylAssetCache::~ZephylAssetCache() = default;

void ZephylAssetCache::GetTexture(const ZephylText& url, std::shared_ptr<engine::Texture> defaultTexture, OnTextureGet onGet) {
    if (!url) throw ZephylArgumentNullError("url");
    std::string key = *url;
    // The callback owns what it uses: a copy of the URL, and a shared hold on the default texture
    // that keeps it alive until the answer comes. A null texture from the cache is replaced by the
    // default.
    _textureCache->GetTextureAsync(url, [key, defaultTexture = std::move(defaultTexture), onGet = std::move(onGet)](
                                            std::shared_ptr<engine::Texture> texture) {
        if (onGet) onGet(key, texture ? texture : defaultTexture);
    });
}

void ZephylAssetCache::PreDownloadTexture(const ZephylText& url) {
    if (!url) throw ZephylArgumentNullError("url");
    _textureCache->PreDownloadTexture(url);
}

void ZephylAssetCache::GetVideoURL(const ZephylText& url, OnVideoGet onGet) {
    if (!url) throw ZephylArgumentNullError("url");
    _videoCache->GetVideoAsync(url, [onGet = std::move(onGet)](const std::string& videoUrl, const ZephylText& filePath) {
        if (onGet) onGet(videoUrl, filePath);
    });
}

ZephylText ZephylAssetCache::GetQRCode(const ZephylText& userID, const IZephylReward* reward) {
    if (!userID) throw ZephylArgumentNullError("userID");
    if (!reward) throw ZephylArgumentNullError("reward");
    return _qrCodeCache->GetQrCode(userID, reward);
}

bool ZephylAssetCache::SaveQRCode(const ZephylText& userID, const IZephylReward* reward, const ZephylText& qrCode) {
    if (!userID) throw ZephylArgumentNullError("userID");
    if (!reward) throw ZephylArgumentNullError("reward");
    if (!qrCode) throw ZephylArgumentNullError("qrCode");
    return _qrCodeCache->SaveQrCode(userID, reward, qrCode);
}

// Sets the same limit as SetTextureMemoryLimit, under a second name.
void ZephylAssetCache::SetTextureMemoryCapacity(int64_t textureMemoryCapacity) {
    _textureCache->SetTextureMemoryLimit(textureMemoryCapacity);
}

void ZephylAssetCache::ReleaseTexture(const ZephylText& url, bool force) {
    if (!url) return;
    _textureCache->ReleaseTexture(url, force);
}

void ZephylAssetCache::ReleaseTexture(const engine::Texture* texture, bool force) {
    if (!texture) return;
    _textureCache->ReleaseTexture(texture, force);
}

bool ZephylAssetCache::IsTextureFromCache(const engine::Texture* texture) const {
    return _textureCache->IsTextureFromCache(texture);
}

ZephylTextureCacheLogFlags ZephylAssetCache::TextureCacheLogFlags() const { return _textureCache->LogFlags; }
void ZephylAssetCache::SetTextureCacheLogFlags(ZephylTextureCacheLogFlags flags) { _textureCache->LogFlags = flags; }
int64_t ZephylAssetCache::TextureMemoryLimit() const { return _textureCache->TextureMemoryLimit(); }
void ZephylAssetCache::SetTextureMemoryLimit(int64_t value) { _textureCache->SetTextureMemoryLimit(value); }
int64_t ZephylAssetCache::TextureCacheMemoryLimit() const { return _textureCache->TextureCacheMemoryLimit(); }
void ZephylAssetCache::SetTextureCacheMemoryLimit(int64_t value) { _textureCache->SetTextureCacheMemoryLimit(value); }
int64_t ZephylAssetCache::UsedTextureMemory() const { return _textureCache->UsedTextureMemory(); }

// ---- disk side ----

namespace {
// Creates the folder (and its parents) and makes it private to the user. True only when it is
// then a real folder (not a symbolic link) of this user that no one else may enter.
bool CreatePrivateFolder(const std::string& folder) {
    std::error_code ec;
    // An error here is not looked at, because a missing parent makes the mkdir below fail, and
    // that is reported.
    fs::create_directories(fs::path(folder).parent_path(), ec);
    // Mode 0700 makes a new folder private from its first moment. EEXIST passes for now, since
    // whatever already has that name is examined next.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        engine::Log::Error("The media cache folder '" + folder + "' could not be created: " + std::strerror(errno));
        return false;
    }
    struct stat st {};
    // lstat does not follow a symbolic link, so a link to a folder fails the directory test. The
    // owner must be the effective user, whose rights apply to file access.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        engine::Log::Error("The media cache folder '" + folder + "' is not a folder of this user; nothing is cached.");
        return false;
    }
    // 077 masks the rights of group and others. A folder with 0755 leaves 055, so it is tightened
    // to 0700; one with 0700 leaves 0 and needs no change.
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        engine::Log::Error("The media cache folder '" + folder + "' cannot be made private; nothing is cached.");
        return false;
    }
    return true;
}
} // namespace

// Gives the path even when the folder was refused, so callers that touch the disk must look at
// _cacheFolderUsable after this call. The check runs once and its result is kept until
// ResetDiskState.
const std::string& ZephylAssetCache::CacheDirectory() {
    if (!_cachePath || _cachePath->empty()) {
        _cachePath = (engine::Paths::temporaryCachePath() / "Zephyl").string();
        _cacheFolderUsable = CreatePrivateFolder(*_cachePath);
        ZephylDownload::fileFolder = _cacheFolderUsable ? *_cachePath : std::string();
    }
    return *_cachePath;
}

// The folder is listed once; after that, writes and deletes made through this class keep the set
// up to date. Files that arrive by another way stay unknown until ResetDiskState.
const std::set<std::string>& ZephylAssetCache::CachedFiles() {
    if (!_cachedFiles) {
        std::set<std::string> files;
        // Must come before the flag is read below, because the first call is what sets it.
        const std::string& folder = CacheDirectory();
        std::error_code ec;
        auto it = _cacheFolderUsable ? fs::directory_iterator(folder, ec) : fs::directory_iterator();
        // The error-code forms end the loop on a failed listing instead of throwing, and the files
        // found so far are kept.
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            std::error_code typeError;
            if (it->is_regular_file(typeError)) files.insert(it->path().string());
        }
        _cachedFiles = std::move(files);
    }
    return *_cachedFiles;
}

// Compares the text of the path with the set, so it must be spelled as GetCacheFilePath builds it.
bool ZephylAssetCache::FileExistsInCache(const ZephylText& path) {
    if (!path) return false;
    return CachedFiles().contains(*path);
}

// Goes straight to the disk and does not consult the set of known files.
std::string ZephylAssetCache::ReadBytesFromCache(const ZephylText& path) {
    if (!path) throw ZephylArgumentNullError("path");
    auto bytes = engine::Files::ReadAll(*path);
    if (!bytes) throw std::runtime_error("Could not read the file '" + *path + "'");
    // The move is needed to avoid a copy, since the content sits inside an optional.
    return std::move(*bytes);
}

std::string ZephylAssetCache::ReadTextFromCache(const ZephylText& path) { return ReadBytesFromCache(path); }

void ZephylAssetCache::WriteBytesToCache(const ZephylText& path, std::string_view data) {
    if (!path) throw ZephylArgumentNullError("path");
    std::error_code ec;
    // The folder lies in temporary storage and may have vanished since the first check; it is then
    // made and checked again. While it exists, the earlier result stands.
    if (!fs::is_directory(CacheDirectory(), ec)) _cacheFolderUsable = CreatePrivateFolder(CacheDirectory());
    if (!_cacheFolderUsable) throw std::runtime_error("The media cache folder is not private to the user: '" + *path + "' is not written");
    if (!engine::Files::WriteAll(*path, data)) throw std::runtime_error("Could not write the file '" + *path + "'");
    CachedFiles();   // the first listing must not miss this write
    _cachedFiles->insert(*path);
}

void ZephylAssetCache::WriteTextToCache(const ZephylText& path, std::string_view text) { WriteBytesToCache(path, text); }

void ZephylAssetCache::DeleteFileFromCache(const ZephylText& path) {
    IOUtils::DeleteFile(path);
    // Without a listing there is nothing to correct, as the first one will read the folder as it
    // then is.
    if (path && _cachedFiles) _cachedFiles->erase(*path);
}

void ZephylAssetCache::DeleteTextureFromDiskCache(const ZephylText& url) {
    if (!url) return;
    DeleteFileFromCache(GetTextureCacheFilePath(url));
}

void ZephylAssetCache::DeleteVideoFromDiskCache(const ZephylText& url) {
    if (!url) return;
    DeleteFileFromCache(GetVideoCacheFilePath(url));
}

ZephylText ZephylAssetCache::GetTextureCacheFilePath(const ZephylText& url) {
    if (!url) throw ZephylArgumentNullError("url");
    return GetCacheFilePath(url, std::nullopt);
}

// The fixed extension keeps a video apart from a texture cached for the same URL.
ZephylText ZephylAssetCache::GetVideoCacheFilePath(const ZephylText& url) {
    if (!url) throw ZephylArgumentNullError("url");
    return GetCacheFilePath(url, std::string(".mov"));
}

// User "u1", reward id "r7" and code "X9" give the identity "u1_r7_X9". A reward that is not a
// media container leaves the id empty, giving "u1__X9".
ZephylText ZephylAssetCache::GetQRCodeCacheFilePath(const ZephylText& userId, const IZephylReward* reward) {
    if (!userId) throw ZephylArgumentNullError("userId");
    if (!reward) throw ZephylArgumentNullError("reward");
    std::string rewardId;
    if (auto* media = dynamic_cast<const ZephylMediaContainer*>(reward)) rewardId = TextOrEmpty(media->id());
    std::string cookie = *userId + "_" + rewardId + "_" + TextOrEmpty(reward->redemptionCode());
    return GetCacheFilePath(cookie, std::string(".qr"));
}

// Remembers results by identity and extension, including null ones. The folder is not part of the
// key, so these entries must be dropped whenever the folder may change.
ZephylText ZephylAssetCache::GetCacheFilePath(const ZephylText& cookie, const ZephylText& ext) {
    auto key = std::make_pair(TextOrEmpty(cookie), TextOrEmpty(ext));
    if (auto it = _cacheFileNames.find(key); it != _cacheFileNames.end()) return it->second;
    ZephylText path = GetCacheFilePath(CacheDirectory(), cookie, ext, DefaultMaxPathLength);
    _cacheFileNames.emplace(std::move(key), path);
    return path;
}

// The name is the identity in base64, cut to fit the path length. With a limit of 100, a folder of
// 20 characters and ".mov", 100 - 20 - 1 - 4 leaves 75 characters for it, the 1 being the
// separator.
ZephylText ZephylAssetCache::GetCacheFilePath(const ZephylText& directory, const ZephylText& cookie, const ZephylText& ext,
                                              int maxPathLength) {
    if (IsNullOrEmpty(cookie)) return std::nullopt;
    const std::string& dir = TextOrEmpty(directory);
    const std::string& extension = TextOrEmpty(ext);
    // Signed 64-bit arithmetic lets a folder longer than the limit give a negative budget;
    // unsigned sizes would wrap to a huge one.
    int64_t budget = int64_t(maxPathLength) - int64_t(dir.size()) - 1 - int64_t(extension.size());
    if (budget <= 0) return std::nullopt;
    std::string name = Base64::Encode(*cookie);
    // A slash from the base64 alphabet would otherwise be read as a subfolder.
    for (char& c : name) if (c == '/') c = '_';
    for (char& c : name) if (c == '+') c = '-';
    // Keeping the end means that long URLs with the same beginning still get different names when
    // their last parts differ.
    if (int64_t(name.size()) > budget) name = name.substr(name.size() - size_t(budget));   // cut from the front
    return (fs::path(dir) / name).string() + extension;
}

void ZephylAssetCache::ClearCache() {
    IOUtils::ClearDirectory(CacheDirectory());
    // The set is emptied but kept, so the folder is not listed again. The remembered names stay
    // valid because the folder is the same.
    if (_cachedFiles) _cachedFiles->clear();
}

// Forgets what is known about the disk without deleting files; the next use finds the path, checks
// the folder and lists it afresh.
void ZephylAssetCache::ResetDiskState() {
    _cachePath.reset();
    _cacheFolderUsable = false;
    _cachedFiles.reset();
    _cacheFileNames.clear();
}

} // namespace QuillfenZephylSDK
