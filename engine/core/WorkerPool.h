#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few helper threads that share a loop with the calling thread: `Run(count, job)` calls
// `job(i)` once for every i in [0, count), spread over the helpers and the caller, and returns
// once all are done. Which thread takes which i is not fixed, so a job must write only what
// belongs to its i; then the results are the same for any number of helpers.
//
// The caller takes items too and waits only for the helpers that have joined the loop, so a
// helper the system is slow to wake never holds it up. Helpers watch for the next loop for a
// millisecond before they sleep, and a sleeping pool wakes itself: the caller wakes one helper,
// which wakes two more, and so on.
//
// A pool runs one loop at a time. A call made while it is busy (from inside a job, or from a
// second thread) runs its loop on the calling thread alone, so nesting cannot deadlock.
// When a job throws, the items not yet started are skipped and the first exception is
// rethrown from `Run` once every helper that joined the loop has stopped.
class WorkerPool {
public:
    explicit WorkerPool(int helpers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Run(int count, const std::function<void(int)>& job);

    // `body(begin, end)` over [0, count) in slices of at least `grain` items: for loops whose
    // items are too small to hand out one by one.
    void ForRange(size_t count, size_t grain, const std::function<void(size_t, size_t)>& body);

    // `mine()` on the calling thread while a helper runs `other()`; returns once both are done.
    // When no helper is free to take `other` by the time `mine` ends, the caller runs it then.
    // For work of the caller's own (such as drawing from a shared random stream) beside work
    // that does not touch what it does. A failure in either reaches the caller, after both
    // have stopped (`other` is skipped when `mine` fails before a helper took it).
    void Alongside(const std::function<void()>& mine, const std::function<void()>& other);
    // The same with several others, each run once by a helper, or by the caller after `mine`
    // when none is free; helpers take them in their order.
    void Alongside(const std::function<void()>& mine, std::initializer_list<std::function<void()>> others);

    // Starts the helpers watching for a loop now: a caller about to open loops after some work
    // of its own calls this first, so the helpers are awake when the first loop opens.
    void Wake();

    int helperCount() const { return int(threads_.size()); }

    // The pool the frame's own work shares: one helper fewer than the machine has cores, at
    // most seven, made on first use and joined at exit.
    static WorkerPool& Shared();

private:
    void Serve();
    void AlongsideAll(const std::function<void()>& mine, const std::function<void()>* others, int count);
    void Open(int count, const std::function<void(int)>& job);   // with running_ held
    void Work();
    void Close();   // waits for the helpers in the loop; rethrows a job's failure
    std::mutex running_;   // held by the caller for the whole of a loop
    std::atomic<const std::function<void(int)>*> job_{nullptr};
    std::atomic<int> count_{0};
    std::atomic<int> next_{0};
    std::atomic<bool> open_{false};     // helpers may join the current loop
    std::atomic<int> joined_{0};        // helpers inside the current loop
    // Moves on as each loop opens. 32 bits, the width the system's futex waits on: the library
    // waits on a wider atomic through a shared proxy that wakes every waiter at once.
    std::atomic<uint32_t> round_{0};
    std::atomic<bool> quit_{false};
    std::mutex failureMutex_;
    std::exception_ptr failure_;
    std::vector<std::thread> threads_;
};

} // namespace engine
