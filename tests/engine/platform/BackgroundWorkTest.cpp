// Work off the main thread: the worker pool and the web-request service.
#include "engine/core/MainThread.h"
#include "engine/platform/WebRequests.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// Runs frames until done() holds, giving up after 5000 of them. The 1 ms sleep gives other threads
// time to work, so the limit is at least about five seconds. done() is asked again at the end so
// that success in the last frame still counts.
template <class F> bool FramesUntil(engine::testing::World& world, F done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

TEST(BackgroundWork, EveryJobAnswersOnceOnTheMainThreadAlsoWhenItThrows) {
    engine::testing::World world;
    engine::testing::LogCapture log;
    std::vector<int> results;
    int onMain = 0;
    for (int i = 0; i < 20; ++i) {
        engine::RunInBackground(
            [i] {
                // Jobs 0, 5, 10 and 15 throw. Job 0 is among them, so no successful job returns 0
                // and each 0 in the results stands for a failure.
                if (i % 5 == 0) throw std::runtime_error("job " + std::to_string(i) + " failed");
                return i;
            },
            [&](int r) {
                results.push_back(r);
                onMain += engine::MainThread::IsMainThread();
            });
    }
    ASSERT_TRUE(FramesUntil(world, [&] { return results.size() == 20; }));
    EXPECT_EQ(onMain, 20);
    EXPECT_EQ(std::count(results.begin(), results.end(), 0), 4);   // the failed jobs' default results
    EXPECT_TRUE(log.Contains("background work failed: job 5 failed"));
}

TEST(WebRequests, RefusedUrlsFailOnTheMainThread) {
    engine::testing::World world;
    std::vector<engine::WebResponse> answers;
    // Two URLs have a scheme other than HTTP; the third is a valid one whose port is expected to
    // have no listener. All three must give the same kind of answer: not completed, status 0 and
    // an error text.
    for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "http://127.0.0.1:1/closed"}) {
        engine::WebRequest request;
        request.url = url;
        request.timeoutMs = 5000;
        engine::WebRequests::Send(request, [&](engine::WebResponse r) { answers.push_back(std::move(r)); });
    }
    ASSERT_TRUE(FramesUntil(world, [&] { return answers.size() == 3; }));
    for (const auto& a : answers) {
        EXPECT_FALSE(a.completed);
        EXPECT_EQ(a.failure, engine::WebResponse::Failure::Other);
        EXPECT_EQ(a.status, 0);
        EXPECT_FALSE(a.error.empty());
    }
    EXPECT_EQ(engine::WebRequests::inFlight(), 0u);
}

} // namespace
