#include "ZephylSDK/core/web/ZephylDownload.h"

#include "ZephylSDK/core/cache/ZephylImageHeader.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <span>

namespace QuillfenZephylSDK {
namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(uint8_t(text[i])) != prefix[i]) return false;
    return true;
}


struct Body {
    std::string bytes;
    int64_t maxBytes;
    bool tooLarge = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    size_t n = size * count;
    if (int64_t(body->bytes.size() + n) > body->maxBytes) {
        body->tooLarge = true;
        return 0;   // stops the transfer
    }
    body->bytes.append(data, n);
    return n;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

ZephylDownload::State FetchWeb(const std::string& url, const ZephylDownload::Limits& limits) {
    ZephylDownload::State state;
    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        state.error = "Could not start a download";
        return state;
    }
    Body body{{}, limits.maxBytes};
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, long(ZephylDownload::MaxRedirects));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(limits.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(limits.totalTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(limits.stallTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    state.status = status;
    if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        state.error = "Download refused: larger than " + std::to_string(limits.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        state.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (status >= 400) {
        state.error = "HTTP/1.1 " + std::to_string(status);
    } else {
        state.success = true;
        state.bytes = std::move(body.bytes);
    }
    return state;
}

ZephylDownload::State FetchFile(const std::string& url, const ZephylDownload::Limits& limits, const std::string& folder) {
    namespace fs = std::filesystem;
    ZephylDownload::State state;
    fs::path path(url.substr(7));
    std::error_code ec;
    bool inFolder = !folder.empty() && path.is_absolute() &&
                    path.lexically_normal().parent_path() == fs::path(folder).lexically_normal();
    if (!inFolder) {
        state.error = "File URLs outside the media cache are not read: " + url;
        return state;
    }
    auto size = fs::file_size(path, ec);
    if (ec) {
        state.error = "Cannot read " + path.string() + ": " + ec.message();
        return state;
    }
    if (int64_t(size) > limits.maxBytes) {
        state.error = "File refused: larger than " + std::to_string(limits.maxBytes) + " bytes";
        return state;
    }
    auto bytes = engine::Files::ReadAll(path);
    if (!bytes) {
        state.error = "Cannot read " + path.string();
        return state;
    }
    state.success = true;
    state.bytes = std::move(*bytes);
    return state;
}

} // namespace

bool ZephylDownload::IsWebUrl(const std::string& url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

ZephylDownload::Limits ZephylDownload::LimitsOf(Kind kind) {
    switch (kind) {
        case Kind::Image: return imageLimits;
        case Kind::Video: return videoLimits;
        default: return bytesLimits;
    }
}

ZephylDownload::State ZephylDownload::Fetch(const std::string& url, Kind kind, const Limits& limits,
                                            const std::string& allowedFileFolder) {
    State state;
    if (IsWebUrl(url)) state = FetchWeb(url, limits);
    else if (StartsWithNoCase(url, "file://")) state = FetchFile(url, limits, allowedFileFolder);
    else state.error = "Only http and https URLs are downloaded: " + url;
    if (!state.success || kind != Kind::Image) return state;

    auto header = ZephylImageHeader::Read(state.bytes);
    if (!header) {
        state.success = false;
        state.error = "Not a PNG or JPEG image: " + url;
    } else if (!header->WithinDecodeLimits()) {
        state.success = false;
        state.error = "Image refused: " + std::to_string(header->width) + "x" + std::to_string(header->height) +
                      " is larger than " + std::to_string(ZephylImageHeader::MaxSide) + " pixels a side or " +
                      std::to_string(ZephylImageHeader::MaxPixels) + " pixels: " + url;
    } else {
        state.texture = engine::Texture::LoadImage(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(state.bytes.data()), state.bytes.size()));
        if (!state.texture) {
            state.success = false;
            state.error = "Image could not be decoded: " + url;
        }
    }
    if (!state.success) state.bytes.clear();
    return state;
}

std::shared_ptr<const ZephylDownload::State> ZephylDownload::Start(const std::string& url, Kind kind) {
    auto shared = std::make_shared<State>();
    engine::RunInBackground([url, kind, limits = LimitsOf(kind), folder = fileFolder] { return Fetch(url, kind, limits, folder); },
                            [shared](State result) {
                                *shared = std::move(result);
                                shared->done = true;
                            });
    return shared;
}

} // namespace QuillfenZephylSDK
