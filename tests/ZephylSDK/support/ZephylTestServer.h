/*
 * Runs an HTTP server on its own thread inside the test process, so real requests can be checked
 * without a network. Construction binds the port, starts the thread and waits for the server to
 * run, so the URLs can be used as soon as the object exists. Each routed request is first recorded
 * and then passed to the handler for its path, or answered with 404 if there is none. Server
 * threads and the test share the handler list and the record, both guarded by one mutex. A
 * certificate object supplies the key files for the HTTPS variant.
 */
#pragma once
// A loopback backend for the SDK's tests: cpp-httplib on 127.0.0.1 (a free port), plain HTTP
// or HTTPS with a certificate made for the run. It records every request it receives and
// answers through the handlers a test installs.
#include "engine/platform/WebRequests.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace zephyl_test {

// Filled by position when a request is recorded, so the order of these fields matters. A header
// that was not sent leaves its field empty.
struct RecordedRequest {
    std::string method, path, body, contentType, userAgent, acceptEncoding;
};

// A self-signed certificate for 127.0.0.1, made with the openssl tool in a fresh folder.
class TestCertificate {
public:
    TestCertificate() {
        static int counter = 0;
        // The process id separates test runs in progress at the same time, the counter separates
        // certificates within one run.
        folder_ = std::filesystem::temp_directory_path() /
                  ("zephyl-cert-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(folder_);
        // With -nodes the key has no passphrase, so the server can load it unattended. The address
        // is also given as subjectAltName because clients check an IP host against that entry.
        std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
                          " -addext subjectAltName=IP:127.0.0.1 -keyout '" + key().string() + "' -out '" +
                          cert().string() + "' >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0 || !std::filesystem::exists(cert()))
            throw std::runtime_error("openssl could not make a test certificate");
    }
    ~TestCertificate() {
        // With an error code, a failed removal is ignored instead of thrown out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path cert() const { return folder_ / "cert.pem"; }
    std::filesystem::path key() const { return folder_ / "key.pem"; }

private:
    std::filesystem::path folder_;
};

class ZephylTestServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // Plain HTTP.
    ZephylTestServer() : server_(std::make_unique<httplib::Server>()) { Start("http"); }
    // HTTPS with the given certificate.
    explicit ZephylTestServer(const TestCertificate& certificate)
        : server_(std::make_unique<httplib::SSLServer>(certificate.cert().c_str(), certificate.key().c_str())) {
        Start("https");
    }
    ~ZephylTestServer() {
        // The engine keeps connections open for reuse; closing them lets the server's
        // keep-alive workers end at once instead of after their idle time-out.
        engine::WebRequests::Shutdown();
        server_->stop();
        // The thread and the route use this object, so they must have ended before its members go.
        if (thread_.joinable()) thread_.join();
    }
    ZephylTestServer(const ZephylTestServer&) = delete;

    std::string BaseUrl() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return BaseUrl() + path; }
    int port() const { return port_; }

    // Answers requests to `path` (any method).
    void On(const std::string& path, Handler handler) {
        std::lock_guard lock(mutex_);
        // Handlers are appended, not replaced; the lookup takes the last match, so a later call
        // for the same path wins.
        handlers_.emplace_back(path, std::move(handler));
    }
    // Answers `path` with a fixed status and body.
    void Reply(const std::string& path, int status, std::string body, std::string contentType = "application/json") {
        // Captures by value, since the handler outlives this call and its arguments.
        On(path, [=](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, contentType.c_str());
        });
    }

    std::vector<RecordedRequest> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    size_t RequestCount() const {
        std::lock_guard lock(mutex_);
        return requests_.size();
    }

    static std::string Gzip(const std::string& data) {
        z_stream zs{};
        // 15 is the largest window (32 KB), and adding 16 selects a gzip wrapper instead of a zlib
        // one.
        deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        zs.avail_in = uInt(data.size());
        // compressBound allows for the smaller zlib wrapper; the extra 64 bytes cover gzip's
        // header and trailer, so a single deflate call can finish.
        std::string out(compressBound(uLong(data.size())) + 64, '\0');
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = uInt(out.size());
        deflate(&zs, Z_FINISH);
        out.resize(zs.total_out);
        deflateEnd(&zs);
        return out;
    }

private:
    void Start(const std::string& scheme) {
        scheme_ = scheme;
        // An HTTPS server is invalid when its certificate or key could not be loaded.
        if (!server_->is_valid()) throw std::runtime_error("test server could not start");
        server_->set_keep_alive_max_count(100);
        auto route = [this](const httplib::Request& req, httplib::Response& res) {
            Handler handler;
            {
                // The lock ends before the handler runs, so a handler may call On or Requests
                // without deadlock. The handler is copied out because On can reallocate the list
                // meanwhile.
                std::lock_guard lock(mutex_);
                requests_.push_back({req.method, req.path, req.body, req.get_header_value("Content-Type"),
                                     req.get_header_value("User-Agent"), req.get_header_value("Accept-Encoding")});
                for (auto& [path, h] : handlers_)
                    if (path == req.path) handler = h;
            }
            if (handler) handler(req, res);
            else res.status = 404;
        };
        const std::string pattern = R"(/.*)";
        server_->Get(pattern, route);
        server_->Post(pattern, route);
        server_->Put(pattern, route);
        server_->Delete(pattern, route);
        // Binding before the thread starts makes the port known here. The thread comes after the
        // last check that throws, so a failed start leaves no thread to join.
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("test server could not bind a loopback port");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Waits up to about a second, as stop() only acts on a server that is already running.
        for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::string scheme_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, Handler>> handlers_;
    std::vector<RecordedRequest> requests_;
};

} // namespace zephyl_test
