/*
 * Hands out reference-counted textures by URL, from memory, then disk, then network.
 * GetTextureAsync counts a reference and answers at once or queues the callback; a load routine
 * per URL ends in OnTextureDownloadFinished, which stores the texture and answers the queue. Above
 * _textureCacheMemoryLimit unused textures are destroyed, and a texture that would pass
 * _textureMemoryLimit is refused. A record holding a texture stands in the URL map, the pointer
 * map and the allocated list, which must change together with _usedTextureMemory. Nothing here
 * locks, so calls belong on one thread.
 */
#include "ZephylSDK/core/cache/ZephylTextureCache.h"

#include "ZephylSDK/core/util/LogUtils.h"
#include "ZephylSDK/core/cache/TextureUtils.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/cache/ZephylAssetCache.h"
#include "ZephylSDK/core/web/ZephylDownload.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

namespace QuillfenZephylSDK {
namespace {

// Ticks of 100 ns from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000;

int64_t UtcNowTicks() {
    static int64_t last = 0;
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    int64_t ticks = kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    // If the clock is set back, stamps go on one tick at a time from the last one until the clock
    // catches up.
    last = std::max(ticks, last + 1);   // strictly increasing, so request order decides ties
    return last;
}

std::string Quoted(const std::string& url) { return "\"" + url + "\""; }

} // namespace

void ZephylTextureCache::TextureInfo::UpdateAccessTimestamp() { AccessTimestamp = UtcNowTicks(); }

ZephylTextureCache::ZephylTextureCache(engine::Behaviour* routineHost)
    : _routineHost(routineHost), _hasRoutineHost(routineHost != nullptr) {}

ZephylTextureCache::~ZephylTextureCache() {
    if (!engine::Runtime::exists()) return;
    // A suspended load routine still uses this object, so it has to be stopped before the members
    // go. With the runtime gone, the handles are left untouched.
    for (auto& [url, handle] : _textureDownloadsByUrl) handle.Stop();
}

void ZephylTextureCache::Log(const std::string& content) const { LogUtils::Log("#FF66CC", "ZephylTextureCache", content); }

std::shared_ptr<ZephylTextureCache::TextureInfo> ZephylTextureCache::GetOrCreateTextureInfo(const std::string& url) {
    // An unseen URL gives a null entry that is filled here; a known one keeps its count and
    // texture.
    auto& info = _textureInfosByUrl[url];
    if (!info) info = std::make_shared<TextureInfo>();
    info->Url = url;
    return info;
}

std::shared_ptr<const ZephylTextureCache::TextureInfo> ZephylTextureCache::FindTextureInfo(const std::string& url) const {
    auto it = _textureInfosByUrl.find(url);
    return it == _textureInfosByUrl.end() ? nullptr : it->second;
}

// Looks without changing anything: unlike IsLoadRunning, it leaves the handle of a stopped routine
// in the map.
bool ZephylTextureCache::IsLoading(const std::string& url) const {
    auto it = _textureDownloadsByUrl.find(url);
    return it != _textureDownloadsByUrl.end() && it->second.IsRunning();
}

// A routine stopped along with its host never reaches OnTextureDownloadFinished, so its handle
// would block the URL for good if it were not dropped here. Its listeners stay queued and are
// answered by the next load.
bool ZephylTextureCache::IsLoadRunning(const std::string& url) {
    auto it = _textureDownloadsByUrl.find(url);
    if (it == _textureDownloadsByUrl.end()) return false;
    if (it->second.IsRunning()) return true;
    _textureDownloadsByUrl.erase(it);   // its routine was stopped: a new load may start
    return false;
}

void ZephylTextureCache::GetTextureAsync(const ZephylText& url, TextureCallback callback) {
    if (!url) throw ZephylArgumentNullError("url");
    auto info = GetOrCreateTextureInfo(*url);
    // Counted before there is a texture and not taken back when the load fails, so every call
    // needs its own release. The count also protects the texture from DestroyOldTextures once it
    // is stored.
    info->RefCount += 1;
    info->UpdateAccessTimestamp();
    if (info->Texture) {
        // A texture in memory is answered before this call returns.
        if (callback) callback(info->Texture);
        return;
    }
    bool running = IsLoadRunning(*url);
    // The listener must be queued before the load starts: a load that finishes inside
    // StartLoadTexture would otherwise find no listener and destroy its texture.
    AddTextureDownloadListener(*url, std::move(callback));
    if (!running) StartLoadTexture(*url);
}

// An empty callback is queued too, because OnTextureDownloadFinished keeps a texture only if the
// list has an entry.
void ZephylTextureCache::AddTextureDownloadListener(const std::string& url, TextureCallback callback) {
    _textureDownloadListenersByUrl[url].push_back(std::move(callback));
}

void ZephylTextureCache::StartLoadTexture(const std::string& url) {
    engine::RoutineHandle handle;
    // A host that is gone or inactive is passed over, and the load then runs on its own.
    if (auto* host = _routineHost.lock(); host && host->gameObject().activeInHierarchy())
        handle = host->StartRoutine(LoadTextureAsync(url));
    else
        handle = engine::Routines::Start(LoadTextureAsync(url));
    // A routine that has already finished has also erased its map entry; storing its handle now
    // would leave a stale one.
    if (handle.IsRunning()) _textureDownloadsByUrl[url] = handle;
}

// The URL is taken by value because the coroutine outlives the caller's string; a reference could
// dangle after the first suspension.
engine::Routine ZephylTextureCache::LoadTextureAsync(std::string url) {
    std::shared_ptr<engine::Texture> texture;
    co_await LoadTextureFromDiskAsync(url, [&texture](std::shared_ptr<engine::Texture> t) { texture = std::move(t); });
    // A file that yields no texture counts like a missing one: the picture is fetched again, and a
    // successful download replaces the file.
    if (!texture) co_await DownloadTextureAsync(url, [&texture](std::shared_ptr<engine::Texture> t) { texture = std::move(t); });
    OnTextureDownloadFinished(url, std::move(texture));
}

engine::Routine ZephylTextureCache::LoadTextureFromDiskAsync(std::string url, TextureCallback callback) {
    ZephylText path = ZephylAssetCache::GetTextureCacheFilePath(url);
    if (!ZephylAssetCache::FileExistsInCache(path)) {
        callback(nullptr);
        co_return;
    }
    auto request = ZephylDownload::Start("file://" + *path, ZephylDownload::Kind::Image);
    const ZephylDownload::State* pending = request.get();   // plain pointer: request keeps it alive
    co_await engine::WaitUntil{[pending] { return pending->done; }};
    std::shared_ptr<engine::Texture> texture = request->texture;
    if (texture) texture->name = GetFileName(url);
    callback(std::move(texture));
}

engine::Routine ZephylTextureCache::DownloadTextureAsync(std::string url, TextureCallback callback) {
    auto request = ZephylDownload::Start(url, ZephylDownload::Kind::Image);
    const ZephylDownload::State* pending = request.get();   // plain pointer: request keeps it alive
    co_await engine::WaitUntil{[pending] { return pending->done; }};
    if (request->success && request->texture) {
        // Missing raw bytes cost only the disk copy; the texture is still handed on.
        if (request->bytes.empty())
            engine::Log::Warning("Raw image data was null for " + url +
                                 ". The image cannot be kept in the disk cache; an engine update fixes this.");
        else
            WriteTextureToCache(url, request->bytes);
        request->texture->name = GetFileName(url);
        callback(request->texture);
    } else {
        engine::Log::Error(request->error);
        callback(nullptr);
    }
}

// A failed write is logged and goes no further. If it escaped, the load routine would end before
// its listeners were answered, although the texture itself is usable.
bool ZephylTextureCache::WriteTextureToCache(const std::string& url, std::string_view data) {
    try {
        ZephylAssetCache::WriteBytesToCache(ZephylAssetCache::GetTextureCacheFilePath(url), data);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return false;
    }
}

void ZephylTextureCache::OnTextureDownloadFinished(const std::string& url, std::shared_ptr<engine::Texture> texture) {
    // Erased before the callbacks run: one that asks for this URL again would otherwise join a
    // load that is already ending and wait in vain.
    _textureDownloadsByUrl.erase(url);
    auto listeners = _textureDownloadListenersByUrl.find(url);
    if (listeners != _textureDownloadListenersByUrl.end() && !listeners->second.empty()) {
        // On refusal CacheTextureInMemory has already destroyed the texture, so the listeners must
        // get null.
        if (texture && !CacheTextureInMemory(url, texture)) texture = nullptr;
        // Moved out first, since a callback may queue a new listener for the same URL and change
        // the list being walked.
        auto callbacks = std::move(listeners->second);
        _textureDownloadListenersByUrl[url].clear();
        for (auto& callback : callbacks)
            if (callback) callback(texture);
    } else if (texture) {
        // A PreDownloadTexture that no GetTextureAsync has joined ends here too; what it leaves
        // behind is the file on disk.
        engine::Log::Warning("Destroying loaded texture as no listeners exists: '" + texture->name + "'. url:" + Quoted(url));
        TextureUtils::DestroyTexture(texture);
    }
}

bool ZephylTextureCache::CacheTextureInMemory(const std::string& url, std::shared_ptr<engine::Texture> texture) {
    int64_t size = TextureUtils::GetTextureMemorySize(*texture);
    // Makes room for this texture and another of its size. With a limit of 100 MB, 95 used and a
    // size of 10, 95 > 90 holds, so unused textures go until at most 80 is used. A size over half
    // the limit gives a negative target, which clears out all unused ones.
    if (_usedTextureMemory > _textureCacheMemoryLimit - size) DestroyOldTextures(_textureCacheMemoryLimit - 2 * size, false);
    // Checked again after the clean-up. Textures in use may push the total past the cache limit,
    // but not past this one.
    if (_usedTextureMemory > _textureMemoryLimit - size) {
        engine::Log::Error("Failed to load texture '" + texture->name + "' (" + std::to_string(texture->width()) + "x" +
                           std::to_string(texture->height()) + "). Texture size " + B2MB(size) +
                           " MB exceeds maximum memory limit. " + GetCurrentMemoryString() + ".");
        TextureUtils::DestroyTexture(texture);
        return false;
    }
    // Looked up again because a release during the load may have removed the record.
    auto info = GetOrCreateTextureInfo(url);
    if (info->Texture) {   // a texture it held before is replaced, not listed twice
        _textureInfosByTexture.erase(info->Texture.get());
        std::erase(_allocatedTextureInfoList, info);
    }
    info->Texture = texture;
    info->Name = texture->name;
    // Takes off what this record counted before, so a replaced texture is not summed twice.
    // DestroyTexture leaves 0 here, so a reload takes off nothing.
    _usedTextureMemory -= info->TextureMemorySize;
    info->TextureMemorySize = size;
    _allocatedTextureInfoList.push_back(info);
    _textureInfosByTexture[texture.get()] = info;
    _usedTextureMemory += size;
    if (HasFlag(LogFlags, ZephylTextureCacheLogFlags::CacheTextureInMemory))
        Log("Cached texture '" + info->Name + "' (" + B2MB(size) + " MB) in memory. " + GetCurrentMemoryString() +
            ". url:" + Quoted(url));
    return true;
}

void ZephylTextureCache::ReleaseTexture(const ZephylText& url, bool force) {
    if (!url) throw ZephylArgumentNullError("url");
    auto it = _textureInfosByUrl.find(*url);
    // An unknown URL is ignored, as after its record has been destroyed.
    if (it == _textureInfosByUrl.end()) return;
    auto info = it->second;
    info->Url = *url;
    ReleaseTexture(info, force);
}

bool ZephylTextureCache::IsTextureFromCache(const engine::Texture* texture) const {
    // Compares addresses without reading the texture, so any pointer may be asked about.
    return texture && _textureInfosByTexture.contains(texture);
}

void ZephylTextureCache::ReleaseTexture(const engine::Texture* texture, bool force) {
    auto it = _textureInfosByTexture.find(texture);
    // Null or a texture from elsewhere, such as a caller's fallback, is ignored.
    if (it == _textureInfosByTexture.end()) return;
    // Copied because DestroyTexture erases this map entry while the record is still needed.
    auto info = it->second;
    ReleaseTexture(info, force);
}

void ZephylTextureCache::ReleaseTexture(const std::shared_ptr<TextureInfo>& info, bool force) {
    info->RefCount -= 1;
    if (info->RefCount < 0) {
        // Back to 0, so that the next request counts from a correct base.
        info->RefCount = 0;
        engine::Log::Error("Are you calling ReleaseTexture too many times? Ref count already 0 for '" + info->Url + "'");
    }
    if (info->RefCount == 0) {
        // An unused texture normally stays in memory for the next request. `force` matters only
        // once the count is 0: with two references a forced release leaves one and destroys
        // nothing.
        if (force || _usedTextureMemory > _textureCacheMemoryLimit) DestroyTexture(info, true);
    } else if (_usedTextureMemory > _textureCacheMemoryLimit) {
        // This texture is still in use, so unused ones are destroyed instead, the least recently
        // requested first.
        DestroyOldTextures(_textureCacheMemoryLimit, false);
    }
}

// Takes no reference and queues no listener, since the aim is the file on disk; a running load or
// an existing file is enough. A GetTextureAsync that comes in meanwhile joins this load.
void ZephylTextureCache::PreDownloadTexture(const ZephylText& url) {
    if (!url) throw ZephylArgumentNullError("url");
    if (IsLoadRunning(*url)) return;
    if (ZephylAssetCache::FileExistsInCache(ZephylAssetCache::GetTextureCacheFilePath(url))) return;
    StartLoadTexture(*url);
}

void ZephylTextureCache::SetTextureMemoryLimit(int64_t value) {
    // Keeps the cache limit at or below the memory limit: with limits of 200 and 100, a value of
    // 80 sets both to 80. Raising the memory limit leaves the cache limit as it is.
    if (value < _textureCacheMemoryLimit) _textureCacheMemoryLimit = value;
    _textureMemoryLimit = value;
    // Textures with references survive this, so usage can stay above the new limit until they are
    // released.
    if (value < _usedTextureMemory) DestroyOldTextures(value, false);
}

void ZephylTextureCache::SetTextureCacheMemoryLimit(int64_t value) {
    // Refused before anything changes, so the cache limit cannot pass the memory limit.
    if (value > _textureMemoryLimit)
        throw ZephylArgumentError("value", "TextureCacheMemoryLimit must be less than TextureMemoryLimit");
    _textureCacheMemoryLimit = value;
    if (value < _usedTextureMemory) DestroyOldTextures(value, false);
}

void ZephylTextureCache::DestroyTexture(const std::shared_ptr<TextureInfo>& info, bool removeFromAllocatedList) {
    auto keep = info;   // the record may leave every container below
    int64_t size = info->TextureMemorySize;
    // Done first, while the pointer that serves as the key is still at hand.
    if (info->Texture) _textureInfosByTexture.erase(info->Texture.get());
    TextureUtils::DestroyTexture(info->Texture);
    _usedTextureMemory -= size;
    info->TextureMemorySize = 0;
    // A record with references stays, so that later releases still find it and a new request can
    // load the texture again.
    if (info->RefCount == 0) {
        auto it = _textureInfosByUrl.find(info->Url);
        // The URL may already belong to a newer record, which must not be removed in place of this
        // one.
        if (it != _textureInfosByUrl.end() && it->second == info) _textureInfosByUrl.erase(it);
    }
    // DestroyOldTextures passes false because it pops the entry off the list itself.
    if (removeFromAllocatedList) std::erase(_allocatedTextureInfoList, info);
    if (info->RefCount > 0)
        engine::Log::Warning("Destroyed texture with " + std::to_string(info->RefCount) + " references remaining: '" +
                             info->Name + "'." + " This will likely lead to missing textures. url:" + Quoted(info->Url));
    if (HasFlag(LogFlags, ZephylTextureCacheLogFlags::DestroyTexture))
        Log(std::string("Destroyed ") + (info->RefCount == 0 ? "unused " : "") + "texture '" + info->Name + "' (" +
            B2MB(size) + " MB). " + GetCurrentMemoryString() + ". url:" + Quoted(info->Url));
}

void ZephylTextureCache::DestroyOldTextures(int64_t maxUsedTextureMemory, bool force) {
    if (_allocatedTextureInfoList.empty()) return;
    bool anyUnused = std::any_of(_allocatedTextureInfoList.begin(), _allocatedTextureInfoList.end(),
                                 [](auto& info) { return info->RefCount == 0; });
    if (!anyUnused && !force) return;
    // Puts the best candidate last: fewer references, then the older request. With A (0
    // references, stamp 5), B (0, stamp 9) and C (2, stamp 1) the order is C, B, A, so A goes
    // first.
    std::stable_sort(_allocatedTextureInfoList.begin(), _allocatedTextureInfoList.end(), [](auto& a, auto& b) {
        if (a->RefCount != b->RefCount) return a->RefCount > b->RefCount;
        return a->AccessTimestamp > b->AccessTimestamp;
    });
    int64_t before = _usedTextureMemory;
    int destroyed = 0;
    while (_usedTextureMemory > maxUsedTextureMemory && !_allocatedTextureInfoList.empty()) {
        auto info = _allocatedTextureInfoList.back();
        // After the sort, a referenced texture at the back means that no unused one is left, so
        // the loop stops even above the target. `force` goes on into textures still in use.
        if (info->RefCount > 0 && !force) break;
        DestroyTexture(info, false);
        _allocatedTextureInfoList.pop_back();
        ++destroyed;
    }
    if (HasFlag(LogFlags, ZephylTextureCacheLogFlags::ShrinkUsedTextureMemory))
        Log("Destroyed " + std::to_string(destroyed) + " " + (force ? "" : "unused ") + "textures." + " Memory before: " +
            GetCurrentMemoryString(before) + ", after: " + GetCurrentMemoryString());
}

std::string ZephylTextureCache::GetCurrentMemoryString() const { return GetCurrentMemoryString(_usedTextureMemory); }

std::string ZephylTextureCache::GetCurrentMemoryString(int64_t used) const {
    float percent = float(used) / float(_textureMemoryLimit) * 100.0f;
    // In the default rounding mode nearbyint takes halves to the even neighbour, so 12.5 gives 12,
    // where lround alone would give 13.
    long rounded = std::lround(std::nearbyint(double(percent)));
    return B2MB(used) + "/" + B2MB(_textureMemoryLimit) + " MB (" + std::to_string(rounded) + "%) used";
}

std::string ZephylTextureCache::B2MB(int64_t bytes) {
    // 104857 is a tenth of a megabyte, rounded down. The integer division cuts to tenths: 1500000
    // bytes give 14, printed as "1.4", and 2097152 give 20, printed as "2".
    float mb = float(bytes / 104857) / 10.0f;
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, mb);
    return std::string(buffer, result.ptr);
}

std::string ZephylTextureCache::GetFileName(const std::string& url) {
    std::string text = url;
    auto scheme = text.find("://");
    if (scheme != std::string::npos && scheme > 0) {
        std::string rest = text.substr(scheme + 3);
        // Query and fragment are cut before the slashes are looked at, so a slash inside them is
        // not taken for the path. After the scheme, "host/a/b.png?v=1" becomes "/a/b.png" and
        // finally "b.png"; a bare host gives an empty name.
        auto end = rest.find_first_of("?#");
        if (end != std::string::npos) rest = rest.substr(0, end);
        auto slash = rest.find('/');
        text = slash == std::string::npos ? std::string() : rest.substr(slash);
    }
    auto last = text.find_last_of('/');
    return last == std::string::npos ? text : text.substr(last + 1);
}

} // namespace QuillfenZephylSDK
