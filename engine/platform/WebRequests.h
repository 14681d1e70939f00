#pragma once
// HTTP and HTTPS transfers for the game and the SDK. One network thread drives every transfer
// at once on libcurl's multi interface (no thread per request, connections reused); each
// transfer ends in one call of its callback on the main thread.
//
//   engine::WebRequest get;
//   get.url = "https://example.com/a.json";
//   get.timeoutMs = 15000;
//   engine::WebRequests::Send(get, [](engine::WebResponse r) { if (r.completed) Use(r.status, r.body); });
//
// Only http and https are spoken. The time-out bounds the whole transfer, redirects included;
// a body larger than `maxBytes` once decoded is cut off while it arrives.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WebRequest {
    std::string url;
    std::string method = "GET";           // GET, POST, HEAD or any other name, sent as it stands
    std::optional<std::string> body;       // sent when set
    std::vector<std::string> headers;      // "Name: value" lines
    int64_t timeoutMs = 0;                 // the whole transfer; 0: none
    int64_t connectTimeoutMs = 0;          // 0: the library's default
    int stallSeconds = 0;                  // given up when no byte moves for this long; 0: never
    int maxRedirects = 0;                  // followed here (http and https only); 0: none followed
    int64_t maxBytes = 0;                  // cap on the decoded body; 0: none
    bool acceptGzip = true;                // asks for gzip and decodes it
    std::string trustedCertificatesFile;   // PEM authorities to trust instead of the system's
};

struct WebResponse {
    enum class Failure { None, TimedOut, TooLarge, Other };

    bool completed = false;      // a whole answer arrived (any status)
    Failure failure = Failure::None;
    std::string error;           // why it failed
    int64_t status = 0;          // of the last answer; 0 when none arrived
    std::string reasonPhrase;    // of the last answer's status line
    std::string location;        // the last answer's Location header
    std::string body;
};

class WebRequests {
public:
    using Callback = std::function<void(WebResponse)>;

    // Starts the transfer; `onDone` runs once, on the main thread. Any thread may call it.
    static void Send(WebRequest request, Callback onDone);
    // Transfers started and not yet answered.
    static size_t inFlight();
    // Ends the transfers in flight without answering them and joins the network thread (the
    // program's exit does this; a later Send starts again).
    static void Shutdown();
};

} // namespace engine
