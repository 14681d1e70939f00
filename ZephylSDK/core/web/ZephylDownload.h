#pragma once
// The media caches' download facility: fetches raw bytes, or an image decoded into a texture,
// and hands the result to the main thread. Transfers run on the engine's network thread;
// files are read and images decoded on its worker threads.
//
//   auto download = ZephylDownload::Start(url, ZephylDownload::Kind::Image);
//   co_await engine::WaitUntil{[download] { return download->done; }};
//   if (download->success) Use(download->texture, download->bytes);
//
// Only http and https URLs are fetched from the network. A "file://" URL is read only when it
// names a file directly inside `fileFolder` (the media cache folder); anything else fails.
// Transfers have a connection time-out, a stall time-out and a total time-out, and a body
// larger than the kind's size cap is refused while it arrives. Images must be PNG or JPEG, and
// their size is read from the header and checked before anything is decoded.
#include <cstdint>
#include <memory>
#include <string>

namespace engine { class Texture; }

namespace QuillfenZephylSDK {

class ZephylDownload {
public:
    enum class Kind { Bytes, Image, Video };

    struct Limits {
        int64_t maxBytes;
        int totalTimeoutSeconds;
        int connectTimeoutSeconds = 15;
        int stallTimeoutSeconds = 30;   // a transfer that moves no byte for this long is given up
    };
    // Read when a download starts.
    static inline Limits imageLimits{32ll * 1024 * 1024, 120, 15, 30};
    static inline Limits videoLimits{512ll * 1024 * 1024, 900, 15, 30};
    static inline Limits bytesLimits{32ll * 1024 * 1024, 120, 15, 30};
    static constexpr int MaxRedirects = 32;
    // The only folder "file://" URLs may read from; empty allows none.
    static inline std::string fileFolder;

    struct State {
        bool done = false;               // set on the main thread
        bool success = false;
        int64_t status = 0;              // HTTP status; 0 when nothing arrived or for files
        std::string error;               // why it failed
        std::string bytes;               // the raw body as received
        std::shared_ptr<engine::Texture> texture;   // Kind::Image only
    };

    static std::shared_ptr<const State> Start(const std::string& url, Kind kind);

    // Reads a "file://" URL on the calling thread, as Start does on a worker (a web URL is
    // refused here: Start downloads those).
    static State Fetch(const std::string& url, Kind kind, const Limits& limits, const std::string& allowedFileFolder);
    // Checks and decodes the bytes of a fetched image; other kinds pass unchanged.
    static State Decode(State state, Kind kind, const std::string& url);
    static Limits LimitsOf(Kind kind);
    static bool IsWebUrl(const std::string& url);
};

} // namespace QuillfenZephylSDK
