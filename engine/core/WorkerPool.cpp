#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <utility>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace engine {

namespace {

// Waking a sleeping thread takes tens of microseconds, more on a busy machine, so a helper
// that has just finished a loop watches for the next one for a while before it sleeps, and the
// caller watches for the last helpers to finish before it blocks: the loops of one frame's
// work follow each other closely.
constexpr auto kWatchFor = std::chrono::microseconds(1000);

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Pauses until `done()` or the watch time is over; true when `done()`.
template <class Done>
bool WatchFor(Done done) {
    const auto until = std::chrono::steady_clock::now() + kWatchFor;
    for (int spins = 1;; ++spins) {
        if (done()) return true;
        if (spins % 64 == 0 && std::chrono::steady_clock::now() >= until) return false;
        Pause();
    }
}

} // namespace

WorkerPool::WorkerPool(int helpers) {
    for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { Serve(); });
}

WorkerPool::~WorkerPool() {
    quit_.store(true);
    round_.fetch_add(1);
    round_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::Run(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    std::unique_lock running(running_, std::try_to_lock);
    if (!running.owns_lock() || threads_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) job(i);
        return;
    }
    Open(count, job);
    Work();
    Close();
}

void WorkerPool::Alongside(const std::function<void()>& mine, const std::function<void()>& other) {
    AlongsideAll(mine, &other, 1);
}

void WorkerPool::Alongside(const std::function<void()>& mine, std::initializer_list<std::function<void()>> others) {
    AlongsideAll(mine, others.begin(), int(others.size()));
}

void WorkerPool::AlongsideAll(const std::function<void()>& mine, const std::function<void()>* others, int count) {
    std::unique_lock running(running_, std::try_to_lock);
    if (!running.owns_lock() || threads_.empty() || count == 0) {
        mine();
        for (int i = 0; i < count; ++i) others[i]();
        return;
    }
    const std::function<void(int)> job = [others](int i) { others[i](); };
    Open(count, job);
    try {
        mine();
    } catch (...) {
        // The others not started are skipped; those started are waited for, as they may use
        // what the caller holds. The caller's failure is the one reported.
        const std::exception_ptr failure = std::current_exception();
        next_ = count;
        try {
            Close();
        } catch (...) {
        }
        std::rethrow_exception(failure);
    }
    Work();   // what no helper took: this thread does it now
    Close();
}

void WorkerPool::Open(int count, const std::function<void(int)>& job) {
    job_.store(&job, std::memory_order_relaxed);
    count_.store(count, std::memory_order_relaxed);
    next_.store(0, std::memory_order_relaxed);
    open_.store(true);   // publishes the loop to helpers that read it open
    round_.fetch_add(1);
    round_.notify_one();   // a sleeping helper wakes the others
}

void WorkerPool::Close() {
    // Every item is taken once the caller's own share ends; what is left is the helpers still
    // on theirs. The loop is closed first: a helper that joins after that finds it closed and
    // leaves, and one that joined before is seen here and waited for.
    open_.store(false);
    if (!WatchFor([this] { return joined_.load() == 0; }))
        for (int inside = joined_.load(); inside != 0; inside = joined_.load()) joined_.wait(inside);
    job_.store(nullptr, std::memory_order_relaxed);
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void WorkerPool::Wake() {
    if (threads_.empty()) return;
    // A round with no loop open: each helper looks, finds nothing to join and watches on.
    round_.fetch_add(1);
    round_.notify_one();   // a sleeping helper wakes the others
}

void WorkerPool::ForRange(size_t count, size_t grain, const std::function<void(size_t, size_t)>& body) {
    if (count == 0) return;
    grain = std::max<size_t>(grain, 1);
    // A few slices a thread, so one slow thread does not hold the others up.
    const size_t threads = threads_.size() + 1;
    const size_t slice = std::max(grain, (count + threads * 4 - 1) / (threads * 4));
    const int slices = int((count + slice - 1) / slice);
    Run(slices, [&](int s) {
        const size_t begin = size_t(s) * slice;
        body(begin, std::min(count, begin + slice));
    });
}

void WorkerPool::Work() {
    const std::function<void(int)>& job = *job_.load(std::memory_order_relaxed);
    const int count = count_.load(std::memory_order_relaxed);
    for (int i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) {
        try {
            job(i);
        } catch (...) {
            // The rest of the loop is skipped; the first failure reaches the caller.
            next_ = count;
            std::lock_guard lock(failureMutex_);
            if (!failure_) failure_ = std::current_exception();
        }
    }
}

void WorkerPool::Serve() {
    uint32_t seen = 0;
    for (;;) {
        if (!WatchFor([&] { return round_.load() != seen; })) {
            for (uint32_t now = round_.load(); now == seen; now = round_.load()) round_.wait(now);
            // Woken from sleep: wake two more sleepers. A thread's wake costs the one who asks
            // for it tens of microseconds, so the caller asks for one and the pool wakes itself
            // in a tree (1, 2, 4 helpers), not seven in a row on the caller's time.
            round_.notify_one();
            round_.notify_one();
        }
        if (quit_.load()) return;
        seen = round_.load();
        joined_.fetch_add(1);
        if (open_.load()) Work();
        if (joined_.fetch_sub(1) == 1) joined_.notify_one();
    }
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(std::clamp(int(std::thread::hardware_concurrency()) - 1, 0, 7));
    return pool;
}

} // namespace engine
