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
        open_ = true;
        ++round_;
    }
    wake_.notify_all();
    Work();
    // Every item is taken once the caller's share ends; the loop is over when the helpers that
    // joined it are done. A helper that wakes later finds it closed: on a busy machine the
    // caller does not wait for threads that were never scheduled.
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return active_ == 0; });
    open_ = false;
    job_ = nullptr;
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
        wake_.wait(lock, [&] { return quit_ || (open_ && round_ != seen); });
        if (quit_) return;
        seen = round_;
        ++active_;
        lock.unlock();
        Work();
        lock.lock();
        if (--active_ == 0) done_.notify_one();
    }
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(std::clamp(int(std::thread::hardware_concurrency()) - 1, 0, 7));
    return pool;
}

} // namespace engine
