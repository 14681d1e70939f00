#pragma once
#include <functional>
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

// Runs `work` on a background thread and `then` with its result on the main thread.
// Used for the few waits that must not block the frame (network transfers).
template <class Work, class Then>
void RunInBackground(Work work, Then then);

void StartBackgroundThread(std::function<void()> body);

template <class Work, class Then>
void RunInBackground(Work work, Then then) {
    StartBackgroundThread([work = std::move(work), then = std::move(then)]() mutable {
        auto result = std::make_shared<decltype(work())>(work());
        MainThread::Post([then = std::move(then), result]() mutable { then(std::move(*result)); });
    });
}

} // namespace engine
