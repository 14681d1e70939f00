/*
 * Fetches the bytes behind a URL within size and time limits and, for images, turns them into a
 * texture. Start sends web URLs to the engine's network layer and hands the rest to Fetch in the
 * background, which reads files from one permitted folder and refuses other schemes. Successful
 * image data from either route passes through Decode. The outcome lands in a State shared with the
 * caller, who watches done and then reads success or error.
 */
#include "ZephylSDK/core/web/ZephylDownload.h"

#include "ZephylSDK/core/cache/ZephylImageHeader.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Files.h"
#include "engine/platform/WebRequests.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <span>

namespace QuillfenZephylSDK {
namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(uint8_t(text[i])) != prefix[i]) return false;
    return true;
}


engine::WebRequest WebRequestOf(const std::string& url, const ZephylDownload::Limits& limits) {
    engine::WebRequest request;
    request.url = url;
    request.maxRedirects = ZephylDownload::MaxRedirects;
    // Widening before the multiplication keeps the conversion to milliseconds in 64 bits.
    request.connectTimeoutMs = int64_t(limits.connectTimeoutSeconds) * 1000;
    request.timeoutMs = int64_t(limits.totalTimeoutSeconds) * 1000;
    request.stallSeconds = limits.stallTimeoutSeconds;
    request.maxBytes = limits.maxBytes;
    return request;
}

ZephylDownload::State StateOf(engine::WebResponse answer, const ZephylDownload::Limits& limits) {
    ZephylDownload::State state;
    state.status = answer.status;
    // Checked first so that an oversized download reports the limit, whether or not the transfer
    // is also marked incomplete.
    if (answer.failure == engine::WebResponse::Failure::TooLarge) {
        state.error = "Download refused: larger than " + std::to_string(limits.maxBytes) + " bytes";
    } else if (!answer.completed) {
        state.error = answer.error;
    } else if (answer.status >= 400) {
        state.error = "HTTP/1.1 " + std::to_string(answer.status);
    } else {
        state.success = true;
        state.bytes = std::move(answer.body);
    }
    return state;
}

ZephylDownload::State FetchFile(const std::string& url, const ZephylDownload::Limits& limits, const std::string& folder) {
    namespace fs = std::filesystem;
    ZephylDownload::State state;
    fs::path path(url.substr(7));
    std::error_code ec;
    // The file must sit directly in the folder. Normalising first resolves "..", so with folder
    // "/media" both "/media/../x/a.png" and "/media/sub/a.png" are refused. An empty folder
    // refuses every file. Give the folder without a trailing slash, since that would make the
    // paths compare unequal.
    bool inFolder = !folder.empty() && path.is_absolute() &&
                    path.lexically_normal().parent_path() == fs::path(folder).lexically_normal();
    if (!inFolder) {
        state.error = "File URLs outside the media cache are not read: " + url;
        return state;
    }
    // The error_code overload turns a missing file into an error state instead of an exception,
    // and knowing the size first avoids loading a file over the limit.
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
    if (IsWebUrl(url)) state.error = "Web URLs are downloaded by Start: " + url;
    else if (StartsWithNoCase(url, "file://")) state = FetchFile(url, limits, allowedFileFolder);
    else state.error = "Only http and https URLs are downloaded: " + url;
    // Refused URLs and failed reads pass through Decode unchanged.
    return Decode(std::move(state), kind, url);
}

ZephylDownload::State ZephylDownload::Decode(State state, Kind kind, const std::string& url) {
    if (!state.success || kind != Kind::Image) return state;
    // The header is read before decoding because a small file can declare a huge picture; the size
    // limits apply before any pixels are unpacked.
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
    // A rejected image gives up its bytes; a decoded one keeps them beside its texture.
    if (!state.success) state.bytes.clear();
    return state;
}

std::shared_ptr<const ZephylDownload::State> ZephylDownload::Start(const std::string& url, Kind kind) {
    // The finish callback holds a reference too, so the state survives even if the caller drops
    // its pointer before the download ends.
    auto shared = std::make_shared<State>();
    auto finish = [shared](State result) {
        *shared = std::move(result);
        // Must follow the assignment, which overwrites done along with the other fields.
        shared->done = true;
    };
    // Copied once, so changing the limits later does not affect a download already started.
    const Limits limits = LimitsOf(kind);
    if (!IsWebUrl(url)) {
        engine::RunInBackground([url, kind, limits, folder = fileFolder] { return Fetch(url, kind, limits, folder); }, finish);
        return shared;
    }
    // The transfer runs on the engine's network thread; an image is decoded on a worker.
    engine::WebRequests::Send(WebRequestOf(url, limits), [url, kind, limits, finish](engine::WebResponse answer) {
        State state = StateOf(std::move(answer), limits);
        // Failures and non-image data need no decoding, so they finish here without a trip to a
        // worker.
        if (!state.success || kind != Kind::Image) return finish(std::move(state));
        // The lambda is mutable so that the captured state can be moved into Decode instead of
        // copying its bytes.
        engine::RunInBackground([state = std::move(state), kind, url]() mutable { return Decode(std::move(state), kind, url); }, finish);
    });
    return shared;
}

} // namespace QuillfenZephylSDK
