#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <utility>

namespace engine {

WorkerPool::WorkerPool(int helpers) {
    for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { Serve(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::Run(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    std::unique_lock running(running_, std::try_to_lock);
    if (!running.owns_lock() || threads_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) job(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        count_ = count;
        next_ = 0;
        gate_ = kOpen;
        ++round_;
    }
    // One helper is woken here and each one that finds the loop open wakes two more: waking a
    // thread costs its waker some microseconds (many more on a virtual machine), so the caller
    // pays for one and starts on the items at once, and seven helpers are up in three steps.
    wake_.notify_one();
    Work();
    // Every item is taken once the caller's share ends. Closing the gate keeps out the helpers
    // the system has not woken yet (on a busy machine that can take longer than the loop), so
    // only those still on an item are waited for: briefly on the gate, then asleep.
    if (gate_.fetch_and(~kOpen) != kOpen) {
        for (int spin = 0; spin < 20000 && gate_.load() != 0; ++spin) {}
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return gate_.load() == 0; });
    }
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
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
    for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) {
        try {
            (*job_)(i);
        } catch (...) {
            // The rest of the loop is skipped; the first failure reaches the caller.
            next_ = count_;
            std::lock_guard lock(failureMutex_);
            if (!failure_) failure_ = std::current_exception();
        }
    }
}

void WorkerPool::Serve() {
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return quit_ || round_ != seen; });
        if (quit_) return;
        seen = round_;
        lock.unlock();
        // Join the loop only while its gate is open; the last helper out of a closed loop
        // wakes the caller.
        uint32_t gate = gate_.load();
        if (gate & kOpen) {   // before joining, so no one waits on the wake-ups
            wake_.notify_one();
            wake_.notify_one();
        }
        while ((gate & kOpen) && !gate_.compare_exchange_weak(gate, gate + 1)) {}
        if (gate & kOpen) {
            Work();
            if (gate_.fetch_sub(1) == 1) {
                std::lock_guard wakeCaller(mutex_);
                done_.notify_one();
            }
        }
        lock.lock();
    }
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(std::clamp(int(std::thread::hardware_concurrency()) - 1, 0, 7));
    return pool;
}

} // namespace engine
