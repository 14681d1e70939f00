#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <stdexcept>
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

} // namespace
