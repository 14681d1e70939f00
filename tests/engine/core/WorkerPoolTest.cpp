#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using engine::WorkerPool;

namespace {

// Every item is done exactly once, for any number of helpers and any count, whether or not the
// helpers were woken first.
TEST(WorkerPool, RunsEveryItemOnceForAnyHelperCount) {
    for (int helpers : {0, 1, 3, 7}) {
        WorkerPool pool(helpers);
        for (int count : {0, 1, 2, 5, 64, 1000}) {
            for (bool woken : {false, true}) {   // also with the helpers woken before the loop opens
                std::vector<std::atomic<int>> seen(static_cast<size_t>(count));
                if (woken) pool.Wake();
                pool.Run(count, [&](int i) { seen[size_t(i)].fetch_add(1); });
                for (int i = 0; i < count; ++i)
                    EXPECT_EQ(seen[size_t(i)].load(), 1) << helpers << " helpers, item " << i << " of " << count << (woken ? ", woken" : "");
            }
        }
    }
}

TEST(WorkerPool, RangesCoverTheCountWithoutOverlap) {
    WorkerPool pool(3);
    for (size_t count : {size_t(0), size_t(1), size_t(7), size_t(3359)}) {
        for (size_t grain : {size_t(0), size_t(1), size_t(64), size_t(10000)}) {
            std::vector<std::atomic<int>> seen(count);
            pool.ForRange(count, grain, [&](size_t b, size_t e) {
                EXPECT_LT(b, e);
                EXPECT_LE(e, count);
                for (size_t i = b; i < e; ++i) seen[i].fetch_add(1);
            });
            for (size_t i = 0; i < count; ++i) ASSERT_EQ(seen[i].load(), 1) << count << "/" << grain << " item " << i;
        }
    }
}

// Many short loops back to back: the helpers wake late for most of them. The caller waits
// only for helpers that joined a loop, so one that wakes late must find the loop closed: it
// must neither run an item of a loop that has returned nor take an item of the next one twice.
TEST(WorkerPool, BackToBackShortLoopsRunEachItemOnceAndNoneLate) {
    WorkerPool pool(7);
    std::atomic<int> current{-1}, strays{0};
    for (int round = 0; round < 20000; ++round) {
        const int count = 2 + round % 7;
        std::vector<std::atomic<int>> seen(static_cast<size_t>(count));
        current = round;
        pool.Run(count, [&, round](int i) {
            if (current.load() != round) strays.fetch_add(1);
            seen[size_t(i)].fetch_add(1);
        });
        current = -1;
        for (int i = 0; i < count; ++i) ASSERT_EQ(seen[size_t(i)].load(), 1) << "round " << round << " item " << i;
    }
    EXPECT_EQ(strays.load(), 0);
}

// A loop started from inside a job runs on that thread instead of waiting for the busy pool.
TEST(WorkerPool, NestedLoopRunsInlineWithoutDeadlock) {
    WorkerPool pool(3);
    std::vector<std::atomic<int>> seen(16 * 16);
    pool.Run(16, [&](int outer) {
        pool.Run(16, [&](int inner) { seen[size_t(outer * 16 + inner)].fetch_add(1); });
    });
    for (auto& s : seen) EXPECT_EQ(s.load(), 1);
}

// The first failure reaches the caller once every helper in the loop has stopped, and the pool still works.
TEST(WorkerPool, JobFailureIsRethrownAndPoolStaysUsable) {
    WorkerPool pool(3);
    EXPECT_THROW(pool.Run(100, [](int i) { if (i == 40) throw std::runtime_error("item 40"); }), std::runtime_error);
    std::atomic<int> sum{0};
    pool.Run(100, [&](int i) { sum += i; });
    EXPECT_EQ(sum.load(), 4950);
}

// A sleeping pool wakes itself a helper at a time from the one the caller wakes: every helper
// must still come to a loop. Each item here holds its thread until all eight threads are
// inside, so the loop needs every helper; one left asleep shows as fewer than eight.
TEST(WorkerPool, EveryHelperWakesFromSleepForALoop) {
    constexpr int kHelpers = 7;
    WorkerPool pool(kHelpers);
    for (int round = 0; round < 5; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));   // past the helpers' watch: asleep
        std::mutex mutex;
        std::condition_variable arrived;
        std::set<std::thread::id> inside;
        pool.Run(kHelpers + 1, [&](int) {
            std::unique_lock lock(mutex);
            inside.insert(std::this_thread::get_id());
            arrived.notify_all();
            // Bounded, so a helper that never wakes fails the test instead of hanging it.
            arrived.wait_for(lock, std::chrono::seconds(30), [&] { return inside.size() == kHelpers + 1; });
        });
        EXPECT_EQ(inside.size(), size_t(kHelpers + 1)) << "round " << round;
    }
}

// `Alongside` runs the caller's part on the calling thread and each other part once, all done by
// the time it returns, with or without helpers, asleep or awake, and inside a busy pool's job.
TEST(WorkerPool, AlongsideRunsEachPartOnceWithTheCallersPartOnItsThread) {
    for (int helpers : {0, 1, 3}) {
        WorkerPool pool(helpers);
        for (int round = 0; round < 2000; ++round) {
            if (round % 500 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto caller = std::this_thread::get_id();
            int mine = 0, other = 0;
            std::thread::id mineOn;
            pool.Alongside([&] { ++mine; mineOn = std::this_thread::get_id(); }, [&] { ++other; });
            ASSERT_EQ(mine, 1) << helpers << " helpers, round " << round;
            ASSERT_EQ(other, 1) << helpers << " helpers, round " << round;
            ASSERT_EQ(mineOn, caller);

            int a = 0, b = 0, c = 0;
            pool.Alongside([&] { ++mine; mineOn = std::this_thread::get_id(); }, {[&] { ++a; }, [&] { ++b; }, [&] { ++c; }});
            ASSERT_EQ(mine, 2) << helpers << " helpers, round " << round;
            ASSERT_EQ(std::make_tuple(a, b, c), std::make_tuple(1, 1, 1)) << helpers << " helpers, round " << round;
            ASSERT_EQ(mineOn, caller);
        }
    }
    WorkerPool pool(3);
    std::atomic<int> mine{0}, other{0};
    pool.Run(8, [&](int) { pool.Alongside([&] { ++mine; }, [&] { ++other; }); });
    pool.Run(8, [&](int) { pool.Alongside([&] { ++mine; }, {[&] { ++other; }, [&] { ++other; }}); });
    EXPECT_EQ(mine.load(), 16);
    EXPECT_EQ(other.load(), 24);
}

// A failure on any side reaches the caller once every side has stopped; when the caller's part
// fails too, its own is the one reported. The pool works on after.
TEST(WorkerPool, AlongsideReportsAFailureAfterBothStop) {
    struct Case {
        int others;        // 1: the one-other form; more: the list form
        bool mineFails;
        int failingOther;  // -1: none
        const char* reported;
    };
    const Case cases[] = {{1, true, -1, "mine"}, {1, false, 0, "other"}, {1, true, 0, "mine"},
                          {3, true, -1, "mine"}, {3, false, 1, "other"}, {3, true, 2, "mine"}};
    for (int helpers : {0, 3}) {
        WorkerPool pool(helpers);
        for (const Case& c : cases) {
            std::atomic<int> running{0};
            std::string reported;
            auto other = [&](int i) {
                return [&c, &running, i] {
                    ++running;
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    --running;
                    if (c.failingOther == i) throw std::runtime_error("other");
                };
            };
            const std::function<void()> mine = [&] {
                if (c.mineFails) throw std::runtime_error("mine");
            };
            try {
                if (c.others == 1) pool.Alongside(mine, other(0));
                else pool.Alongside(mine, {other(0), other(1), other(2)});
            } catch (const std::runtime_error& e) {
                reported = e.what();
            }
            EXPECT_EQ(reported, c.reported) << helpers << " helpers, " << c.others << " others";
            EXPECT_EQ(running.load(), 0) << "another part was still running when the failure was reported";
        }
        std::atomic<int> sum{0};
        pool.Run(100, [&](int i) { sum += i; });
        EXPECT_EQ(sum.load(), 4950);
    }
}

} // namespace
