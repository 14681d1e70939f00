#pragma once
// Downloads a video once and answers with the path of its local file (".mov" in the media
// cache), so that players read videos from disk. A URL is downloaded at most once at a time.
#include "ZephylSDK/core/ZephylText.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine { class Behaviour; }

namespace QuillfenZephylSDK {

class ZephylVideoCache {
public:
    // The path is null when the video was not obtained.
    using OnGetVideo = std::function<void(const std::string& url, const ZephylText& filePath)>;
    using PathCallback = std::function<void(const ZephylText& filePath)>;

    explicit ZephylVideoCache(engine::Behaviour* routineHost = nullptr);
    virtual ~ZephylVideoCache();

    virtual void GetVideoAsync(const ZephylText& url, OnGetVideo callback);
    virtual ZephylText GetVideoFilePathOnDisk(const std::string& url);
    virtual bool WriteVideoToDisk(const ZephylText& cacheFilePath, std::string_view data);
    virtual void StartVideoDownload(const std::string& url, PathCallback callback);
    virtual void AddVideoDownloadListener(const std::string& url, PathCallback listener);
    virtual void FinishVideoDownloadListeners(const std::string& url, const ZephylText& downloadedVideoFilePath);
    virtual engine::Routine DownloadVideoAsync(std::string url, PathCallback callback);

    bool IsDownloading(const std::string& url) const;

private:
    bool IsDownloadRunning(const std::string& url);

    std::map<std::string, engine::RoutineHandle> _videoDownloadsByUrl;
    std::map<std::string, std::vector<PathCallback>> _videoDownloadListenersByUrl;
    engine::Ref<engine::Behaviour> _routineHost;
};

} // namespace QuillfenZephylSDK
