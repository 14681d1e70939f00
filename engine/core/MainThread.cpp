/*
 * Moves work between threads through two queues: one that any thread may fill and RunPending
 * drains, and one that four worker threads drain as jobs arrive. Both run the work outside their
 * lock, so it may queue more. A std::exception thrown by one item is logged and the next item
 * still runs.
 */
#include "engine/core/MainThread.h"

#include "engine/core/Log.h"

#include <SDL_thread.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {
std::mutex& QueueMutex() { static std::mutex m; return m; }
std::deque<std::function<void()>>& Queue() { static std::deque<std::function<void()>> q; return q; }
// Until MarkCurrentThreadAsMain is called, the first thread that asks counts as the main one.
std::thread::id& MainId() { static std::thread::id id = std::this_thread::get_id(); return id; }
} // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(work));
}

void MainThread::RunPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(QueueMutex());
        // Taking the whole queue at once leaves work posted by this batch for the next call, so a
        // function that posts itself again can't keep the loop running.
        batch.swap(Queue());
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
    }
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == MainId(); }
void MainThread::MarkCurrentThreadAsMain() { MainId() = std::this_thread::get_id(); }

namespace {

// A fixed set of worker threads over one queue of jobs.
class WorkerPool {
public:
    static constexpr int Size = 4;

    WorkerPool() {
        MainThread::Post([] {});   // the main thread's queue, which jobs post to, outlives the pool
        for (int i = 0; i < Size; ++i)
            threads_.emplace_back([this] {
                Work();
                // SDL keeps per-thread data (the last error of an image decode) that it frees
                // by itself only for the threads it started.
                SDL_TLSCleanup();
            });
    }
    // Finishes the queued jobs, then joins.
    ~WorkerPool() {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock, so a worker can't test the condition, miss the change and then
            // sleep through the notify.
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }

    void Add(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                // The queue is empty here only when stopping, so jobs still queued at shutdown are
                // run first.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            try {
                job();
            } catch (const std::exception& e) {
                detail::LogBackgroundFailure(e.what());
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace

void RunOnWorker(std::function<void()> job) {
    // The threads start with the first job, and the pool's destructor runs at program exit.
    static WorkerPool pool;
    pool.Add(std::move(job));
}

void detail::LogBackgroundFailure(const char* what) { Log::Exception(std::string("background work failed: ") + what); }

} // namespace engine
