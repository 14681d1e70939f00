/*
 * Passes a record's picture or video request to the installed provider and returns the caller's
 * cookie with the answer, so the caller can match the two.
 */
#include "ZephylSDK/core/cache/ZephylMediaProvider.h"

namespace QuillfenZephylSDK {

void ZephylMediaProvider::FetchTexture(const ZephylText& url, engine::Texture* fallback, const std::string& cookie,
                                        OnTextureGet onGet) {
    auto* provider = ZephylMediaProvider::current();
    if (IsNullOrEmpty(url) || !provider) {
        // This answer comes before FetchTexture returns, so the caller's state must be ready by
        // then.
        if (onGet) onGet(cookie, fallback);
        return;
    }
    provider->GetTexture(*url, fallback, [cookie, onGet = std::move(onGet)](engine::Texture* texture) {
        if (onGet) onGet(cookie, texture);
    });
}

void ZephylMediaProvider::FetchVideo(const ZephylText& url, bool looping, const std::string& cookie, OnVideoGet onGet) {
    auto* provider = ZephylMediaProvider::current();
    if (IsNullOrEmpty(url) || !provider) {
        // Looping is reported as false here, whatever was asked for.
        if (onGet) onGet(cookie, std::nullopt, std::nullopt, false);
        return;
    }
    // Everything is captured by value because the answer may come after this call has returned.
    provider->GetVideoURL(*url, [url, looping, cookie, onGet = std::move(onGet)](const ZephylText& fileURL) {
        if (onGet) onGet(cookie, url, fileURL, looping);
    });
}

} // namespace QuillfenZephylSDK
