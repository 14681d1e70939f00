#pragma once
// Where the records fetch their pictures and videos: the facade's asset cache installs
// itself here. With nothing installed every media request answers at once with nothing.
#include "ZephylSDK/core/ZephylConnectTypes.h"

#include <functional>
#include <string>

namespace QuillfenZephylSDK {

class IZephylMediaProvider {
public:
    virtual ~IZephylMediaProvider() = default;
    // A shared texture for `url` (one reference taken); `fallback` when it cannot be had.
    virtual void GetTexture(const std::string& url, engine::Texture* fallback, std::function<void(engine::Texture*)> onGet) = 0;
    // The local file URL of a cached video.
    virtual void GetVideoURL(const std::string& url, std::function<void(const ZephylText& fileURL)> onGet) = 0;
    virtual void PreDownloadTexture(const std::string& url) = 0;
    virtual void ReleaseTexture(const std::string& url, bool force) = 0;
    virtual void DeleteTextureFromDiskCache(const ZephylText& url) = 0;
    virtual void DeleteVideoFromDiskCache(const ZephylText& url) = 0;
    // The authored default prize-box picture.
    virtual engine::Texture* DefaultPrizeBox() = 0;
    // A generated test creative of the given size and index.
    virtual engine::Texture* GetTestTexture(int width, int height, int index) = 0;
};

class ZephylMediaProvider {
public:
    static IZephylMediaProvider* current() { return current_; }
    // The provider is not owned; the installer clears it before it goes.
    static void Set(IZephylMediaProvider* provider) { current_ = provider; }

    // The records' media pattern: with a URL ask the provider and pass the cookie back with
    // its answer; without one (or without a provider) answer at once with `fallback` / nothing.
    static void FetchTexture(const ZephylText& url, engine::Texture* fallback, const std::string& cookie, OnTextureGet onGet);
    static void FetchVideo(const ZephylText& url, bool looping, const std::string& cookie, OnVideoGet onGet);

private:
    static inline IZephylMediaProvider* current_ = nullptr;
};

} // namespace QuillfenZephylSDK
