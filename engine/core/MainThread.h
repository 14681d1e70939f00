#pragma once
#include <functional>
#include <exception>
#include <memory>

namespace engine {

// Hands work back to the main thread. Any thread may `Post`; the posted functions run on
// the main thread at the start of the next frame (after input), in the order posted.
class MainThread {
public:
    static void Post(std::function<void()> work);
    // Runs what has been posted so far; the frame loop calls it (tests may too).
    static void RunPending();
    static bool IsMainThread();
    static void MarkCurrentThreadAsMain();
};

// Runs `work` on one of a few worker threads and `then` with its result on the main thread,
// exactly once: when `work` throws, the failure is logged and `then` gets a default result.
// Used for the few jobs that must not block the frame (file reads, image decoding).
template <class Work, class Then>
void RunInBackground(Work work, Then then);

// Queues `job` for the worker threads. The pool has a fixed size; at exit it finishes the
// queued jobs and joins its threads.
void RunOnWorker(std::function<void()> job);

namespace detail {
void LogBackgroundFailure(const char* what);
}

template <class Work, class Then>
void RunInBackground(Work work, Then then) {
    using Result = decltype(work());
    RunOnWorker([work = std::move(work), then = std::move(then)]() mutable {
        std::shared_ptr<Result> result;
        try {
            result = std::make_shared<Result>(work());
        } catch (const std::exception& e) {
            detail::LogBackgroundFailure(e.what());
            result = std::make_shared<Result>();
        } catch (...) {
            detail::LogBackgroundFailure("unknown failure");
            result = std::make_shared<Result>();
        }
        MainThread::Post([then = std::move(then), result]() mutable { then(std::move(*result)); });
    });
}

} // namespace engine
