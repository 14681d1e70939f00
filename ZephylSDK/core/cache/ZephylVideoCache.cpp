/*
 * Answers requests for a video with a local file path, from disk when the file is already there
 * and otherwise after one download. GetVideoAsync joins a running download as a listener, finds
 * the file on disk, or calls StartVideoDownload, whose routine writes the bytes and ends in one
 * finish step. That step drops the routine's map entry, answers the waiting listeners and then the
 * first caller. A failed download or write reaches callers as a null path.
 */
#include "ZephylSDK/core/cache/ZephylVideoCache.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/cache/ZephylAssetCache.h"
#include "ZephylSDK/core/web/ZephylDownload.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace QuillfenZephylSDK {

ZephylVideoCache::ZephylVideoCache(engine::Behaviour* routineHost) : _routineHost(routineHost) {}

ZephylVideoCache::~ZephylVideoCache() {
    if (!engine::Runtime::exists()) return;
    // The finish step inside these routines captures this, so they must not run on after the cache
    // is destroyed.
    for (auto& [url, handle] : _videoDownloadsByUrl) handle.Stop();
}

bool ZephylVideoCache::IsDownloading(const std::string& url) const {
    auto it = _videoDownloadsByUrl.find(url);
    return it != _videoDownloadsByUrl.end() && it->second.IsRunning();
}

bool ZephylVideoCache::IsDownloadRunning(const std::string& url) {
    auto it = _videoDownloadsByUrl.find(url);
    if (it == _videoDownloadsByUrl.end()) return false;
    if (it->second.IsRunning()) return true;
    _videoDownloadsByUrl.erase(it);   // its routine was stopped: a new download may start
    return false;
}

void ZephylVideoCache::GetVideoAsync(const ZephylText& url, OnGetVideo callback) {
    if (!url) throw ZephylArgumentNullError("url");
    std::string key = *url;
    // Checked before the disk, so that a path is not handed out while its download is still at
    // work.
    if (IsDownloadRunning(key)) {
        AddVideoDownloadListener(key, [key, callback](const ZephylText& path) {
            if (callback) callback(key, path);
        });
        return;
    }
    if (ZephylText path = GetVideoFilePathOnDisk(key)) {
        if (callback) callback(key, path);
        return;
    }
    StartVideoDownload(key, [key, callback](const ZephylText& path) {
        if (callback) callback(key, path);
    });
}

ZephylText ZephylVideoCache::GetVideoFilePathOnDisk(const std::string& url) {
    ZephylText path = ZephylAssetCache::GetVideoCacheFilePath(url);
    return ZephylAssetCache::FileExistsInCache(path) ? path : std::nullopt;
}

bool ZephylVideoCache::WriteVideoToDisk(const ZephylText& cacheFilePath, std::string_view data) {
    try {
        ZephylAssetCache::WriteBytesToCache(cacheFilePath, data);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return false;
    }
}

void ZephylVideoCache::StartVideoDownload(const std::string& url, PathCallback callback) {
    auto finish = [this, url, callback = std::move(callback)](const ZephylText& path) {
        // Erased before any callback runs, so a callback that asks for the same URL again finds no
        // running download and takes the disk path or starts afresh.
        _videoDownloadsByUrl.erase(url);
        FinishVideoDownloadListeners(url, path);
        if (callback) callback(path);
    };
    engine::RoutineHandle handle;
    if (auto* host = _routineHost.lock(); host && host->gameObject().activeInHierarchy())
        handle = host->StartRoutine(DownloadVideoAsync(url, std::move(finish)));
    else
        handle = engine::Routines::Start(DownloadVideoAsync(url, std::move(finish)));
    // A routine that ended inside the start call has already run finish; storing its handle now
    // would leave an entry that finish can no longer erase.
    if (handle.IsRunning()) _videoDownloadsByUrl[url] = handle;
}

void ZephylVideoCache::AddVideoDownloadListener(const std::string& url, PathCallback listener) {
    _videoDownloadListenersByUrl[url].push_back(std::move(listener));
}

void ZephylVideoCache::FinishVideoDownloadListeners(const std::string& url, const ZephylText& downloadedVideoFilePath) {
    auto it = _videoDownloadListenersByUrl.find(url);
    if (it == _videoDownloadListenersByUrl.end()) return;
    // Taken out of the map first, since a listener may register another one for this URL and would
    // otherwise grow the vector being walked.
    auto listeners = std::move(it->second);
    _videoDownloadListenersByUrl[url].clear();
    for (auto& listener : listeners)
        if (listener) listener(downloadedVideoFilePath);
}

engine::Routine ZephylVideoCache::DownloadVideoAsync(std::string url, PathCallback callback) {
    auto request = ZephylDownload::Start(url, ZephylDownload::Kind::Video);
    const ZephylDownload::State* pending = request.get();   // plain pointer: request keeps it alive
    co_await engine::WaitUntil{[pending] { return pending->done; }};
    if (request->success) {
        ZephylText path = ZephylAssetCache::GetVideoCacheFilePath(url);
        callback(WriteVideoToDisk(path, request->bytes) ? path : std::nullopt);
    } else {
        engine::Log::Error(request->error);
        callback(std::nullopt);
    }
}

} // namespace QuillfenZephylSDK
