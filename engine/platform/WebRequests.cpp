/*
 * Runs HTTP transfers on one background thread around a curl multi handle and posts the results to
 * the main thread. Send queues a Transfer under the mutex and wakes the thread; Run takes the
 * queue, Begin sets up a curl handle, OnHeader and OnBody fill the response, and Finish, or a
 * Begin that fails, ends in Answer, which posts the callback. A Transfer stays at one heap address
 * while its owner changes, so the pointers curl holds to it remain valid. The first Send starts
 * the thread, and a Send after Shutdown starts a new one.
 */
#include "engine/platform/WebRequests.h"

#include "engine/core/MainThread.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {
namespace {

// The range from tab to carriage return also covers line feed, vertical tab and form feed,
// whatever the locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

bool IsLocationHeader(std::string_view line) {
    constexpr std::string_view name = "location:";
    if (line.size() < name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (char(std::tolower(static_cast<unsigned char>(line[i]))) != name[i]) return false;
    return true;
}

// A method name as it may stand in a request line: no blanks, no control characters.
std::string CleanMethod(const std::string& method) {
    // Unwanted characters are dropped rather than refused: "GET\r\nX" becomes "GETX", so a method
    // cannot add lines to the request.
    std::string out;
    for (unsigned char c : method)
        if (c > 0x20 && c != 0x7F) out += char(c);
    return out;
}

// One request with all that curl points to while it runs: the header list, the error buffer and
// the body. It must outlive its curl handle.
struct Transfer {
    WebRequest request;
    WebRequests::Callback onDone;
    WebResponse response;
    std::string method;
    curl_slist* headers = nullptr;
    char errors[CURL_ERROR_SIZE] = {0};
    bool tooLarge = false;
};

// Called by curl once for each header line. Returning anything but the full length would abort the
// transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.substr(0, 5) == "HTTP/") {   // a new answer: after a 100 Continue or a followed redirect
        t->response.reasonPhrase.clear();
        t->response.location.clear();
        t->response.body.clear();
        auto sp = line.find(' ');
        if (sp != std::string_view::npos) {
            // The reason follows the second space: "HTTP/1.1 404 Not Found" has spaces at 8 and 12
            // and gives "Not Found". With no second space it stays empty.
            auto sp2 = line.find(' ', sp + 1);
            t->response.reasonPhrase = sp2 == std::string_view::npos ? "" : Trim(line.substr(sp2 + 1));
        }
    } else if (IsLocationHeader(line)) {
        t->response.location = Trim(line.substr(9));
    }
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Counts the bytes as delivered, after any gzip decoding, so a small compressed answer that
    // unpacks beyond the limit is stopped too. tooLarge lets Finish tell this stop from other
    // write errors.
    if (t->request.maxBytes > 0 && int64_t(t->response.body.size() + n) > t->request.maxBytes) {
        t->tooLarge = true;
        return 0;   // stops the transfer
    }
    t->response.body.append(data, n);
    return n;
}

// The network thread and the transfers it drives. The queue of new transfers is shared with
// the senders under the mutex; everything else is touched by the network thread only.
class Service {
public:
    // The main thread's queue, which the network thread posts to, is made first so that it
    // is still there while this service shuts down at exit.
    Service() { MainThread::Post([] {}); }
    ~Service() { Shutdown(); }

    void Send(WebRequest request, WebRequests::Callback onDone) {
        auto t = std::make_unique<Transfer>();
        t->request = std::move(request);
        t->onDone = std::move(onDone);
        std::lock_guard lock(mutex_);
        // A new thread waits in Run for the mutex held here, so its first pass already finds this
        // transfer.
        if (!thread_.joinable()) Start();
        ++inFlight_;
        incoming_.push_back(std::move(t));
        curl_multi_wakeup(multi_);
    }

    size_t inFlight() const { return inFlight_; }

    // Stops the thread and drops what is unfinished: callbacks of queued and active transfers are
    // not called. A second call finds no thread and returns, so the destructor may follow an
    // explicit call.
    void Shutdown() {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) return;
            stopping_ = true;
            curl_multi_wakeup(multi_);
        }
        // Joined with the mutex released, because Run needs it to see stopping_.
        thread_.join();
        std::lock_guard lock(mutex_);
        for (auto& [easy, t] : active_) {
            // curl wants a handle taken out of the multi handle before cleanup, and the header
            // list freed after it.
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
            curl_slist_free_all(t->headers);
        }
        active_.clear();
        incoming_.clear();
        curl_multi_cleanup(multi_);
        multi_ = nullptr;
        inFlight_ = 0;
        stopping_ = false;
    }

private:
    void Start() {
        static std::once_flag once;
        // The global setup runs once per process, even when the thread is started again after a
        // Shutdown.
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }

    void Run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
                // Taking the whole queue in one swap keeps the lock short; senders do not wait
                // while Begin or curl works.
                fresh.swap(incoming_);
            }
            for (auto& t : fresh) Begin(std::move(t));
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left))
                if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
            // Sleeps until there is network activity, a wakeup or one second has passed. A wakeup
            // sent before this call is remembered and makes it return at once.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    void Begin(std::unique_ptr<Transfer> t) {
        CURL* h = curl_easy_init();
        if (!h) {
            t->response.error = "Could not create an HTTP handle.";
            Answer(std::move(t));
            return;
        }
        const WebRequest& r = t->request;
        for (const auto& line : r.headers) t->headers = curl_slist_append(t->headers, line.c_str());
        // A header with no value removes the one curl would add itself, so a large body is sent
        // without waiting for "100 Continue".
        t->headers = curl_slist_append(t->headers, "Expect:");
        t->method = CleanMethod(r.method);
        curl_easy_setopt(h, CURLOPT_URL, r.url.c_str());
        // Other schemes curl may support, such as file, are refused both here and for redirects.
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // With no redirects allowed, a 3xx answer completes as it is and its target is found in
        // response.location.
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, r.maxRedirects > 0 ? 1L : 0L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, long(r.maxRedirects));
        curl_easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        if (r.acceptGzip) curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "gzip");
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!r.trustedCertificatesFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, r.trustedCertificatesFile.c_str());
        // Keeps curl from using signals for timeouts, which does not suit a program with several
        // threads.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, t->errors);
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, t->headers);
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, t.get());
        if (r.timeoutMs > 0) curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(r.timeoutMs));
        if (r.connectTimeoutMs > 0) curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(r.connectTimeoutMs));
        if (r.stallSeconds > 0) {
            // Gives up when the speed stays below 1 byte per second for stallSeconds; Finish
            // reports that as TimedOut.
            curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(r.stallSeconds));
        }
        // Rejects an answer early when its announced length is too large; OnBody covers answers
        // that announce none.
        if (r.maxBytes > 0) curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(r.maxBytes));
        if (t->method == "GET" && !r.body) {
            curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        } else if (t->method == "HEAD" && !r.body) {
            curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        } else {
            if (r.body || t->method == "POST") {
                const std::string& body = r.body ? *r.body : std::string();
                curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
                // curl keeps this pointer without copying, so it must point into the request, not
                // into the local `body`, which ends with this block.
                curl_easy_setopt(h, CURLOPT_POSTFIELDS, r.body ? r.body->c_str() : "");
            }
            // The body options turn the request into a POST; this puts the wanted method name,
            // such as PUT, in its place.
            if (t->method != "POST") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, t->method.c_str());
        }
        if (curl_multi_add_handle(multi_, h) != CURLM_OK) {
            t->response.error = "Could not start the transfer.";
            curl_easy_cleanup(h);
            Answer(std::move(t));
            return;
        }
        // Transfers enter the map only once curl has accepted them, so those that failed above
        // never reach Finish.
        active_[h] = std::move(t);
    }

    void Finish(CURL* h, CURLcode code) {
        auto it = active_.find(h);
        if (it == active_.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        active_.erase(it);
        WebResponse& response = t->response;
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        response.status = status;
        if (code == CURLE_OK) {
            response.completed = true;
        } else {
            // A partial body is not passed on; the status stays, and is 0 when no answer arrived.
            response.body.clear();
            if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                response.failure = WebResponse::Failure::TooLarge;
                response.error = "The answer is larger than the " + std::to_string(t->request.maxBytes) + " bytes allowed.";
            } else {
                response.failure = code == CURLE_OPERATION_TIMEDOUT ? WebResponse::Failure::TimedOut : WebResponse::Failure::Other;
                response.error = curl_easy_strerror(code);
                // The buffer often says more than the general text for the code, so it is added
                // unless empty or the same.
                if (t->errors[0] && response.error != t->errors) response.error += std::string(" - ") + t->errors;
            }
        }
        curl_multi_remove_handle(multi_, h);
        curl_easy_cleanup(h);
        Answer(std::move(t));
    }

    // Hands the answer to the main thread.
    void Answer(std::unique_ptr<Transfer> t) {
        // Reached after the curl handle is cleaned up, or when none was made, so nothing uses the
        // list any more.
        curl_slist_free_all(t->headers);
        t->headers = nullptr;
        // Begin's failures set only an error text; this gives them a failure kind as well.
        if (!t->response.completed && t->response.failure == WebResponse::Failure::None) t->response.failure = WebResponse::Failure::Other;
        // Counted down before the callback is posted, so inFlight() can be 0 while an answer still
        // waits for the main thread.
        --inFlight_;
        MainThread::Post([onDone = std::move(t->onDone), response = std::move(t->response)]() mutable {
            if (onDone) onDone(std::move(response));
        });
    }

    std::mutex mutex_;
    std::thread thread_;
    CURLM* multi_ = nullptr;
    bool stopping_ = false;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::map<CURL*, std::unique_ptr<Transfer>> active_;
    std::atomic<size_t> inFlight_{0};
};

Service& TheService() {
    static Service service;   // joined when the program exits
    return service;
}

} // namespace

void WebRequests::Send(WebRequest request, Callback onDone) { TheService().Send(std::move(request), std::move(onDone)); }
size_t WebRequests::inFlight() { return TheService().inFlight(); }
void WebRequests::Shutdown() { TheService().Shutdown(); }

} // namespace engine
