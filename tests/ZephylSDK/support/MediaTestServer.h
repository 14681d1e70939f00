/*
 * Runs an httplib server on its own thread and answers from a route table that tests fill through
 * the Serve methods, which return the full URL to request. Handlers copy the route under the mutex
 * and reply after releasing it, so a stalled reply does not block Hits or further registrations.
 * Construction returns only once the server is running, so its URLs can be requested straight
 * away.
 */
#pragma once
// A loopback HTTP server for the media caches' tests: serves registered bodies, counts the
// requests per path, and can send a cut-short body or stall.
#include "engine/platform/WebRequests.h"

#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace zephyl_test {

class MediaTestServer {
public:
    MediaTestServer() {
        server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            Route route;
            {
                std::lock_guard lock(mutex_);
                // Counted before the lookup, so requests answered with 404 show up in Hits too.
                ++hits_[req.path];
                auto it = routes_.find(req.path);
                if (it == routes_.end()) {
                    res.status = 404;
                    return;
                }
                route = it->second;
            }
            // The flag is shared by the whole server: with two stalling paths, only the first
            // request to either one stalls. Ordinary routes never reach the exchange and leave it
            // unset.
            if (route.stallOnce && !stalled_.exchange(true)) {
                while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return;
            }
            if (route.truncated) {
                std::string body = route.body;
                // Announces twice the real length: a 100-byte body promises 200, sends 100 at
                // offset 0, then fails at offset 100.
                res.set_content_provider(body.size() * 2, "application/octet-stream",
                                         [body](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset >= body.size()) return false;   // drops the connection
                                             sink.write(body.data(), body.size());
                                             return true;
                                         });
                return;
            }
            res.set_content(route.body, "application/octet-stream");
        });
        // Binding happens before the thread starts, so the port that Url needs is already known.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~MediaTestServer() {
        engine::WebRequests::Shutdown();   // closes the connections kept for reuse
        // Must be set before the join, because a stalled handler loops until it sees this flag and
        // would keep the server thread from finishing.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    std::string Serve(const std::string& path, std::string body) { return Add(path, {std::move(body), false, false}); }
    std::string ServeTruncated(const std::string& path, std::string body) { return Add(path, {std::move(body), true, false}); }
    // The first request for it never answers (until the server stops); later ones get the body.
    std::string ServeStallingOnce(const std::string& path, std::string body) { return Add(path, {std::move(body), false, true}); }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        // A path never requested is inserted with a count of zero.
        return hits_[path];
    }

private:
    struct Route {
        std::string body;
        bool truncated = false;
        bool stallOnce = false;
    };
    std::string Add(const std::string& path, Route route) {
        std::lock_guard lock(mutex_);
        // Registering a path again replaces its body and behaviour but keeps its hit count.
        routes_[path] = std::move(route);
        return Url(path);
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> hits_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> stalled_{false};
};

} // namespace zephyl_test
