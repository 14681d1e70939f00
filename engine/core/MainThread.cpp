#include "engine/core/MainThread.h"

#include "engine/core/Log.h"

#include <SDL_thread.h>

#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace engine {
namespace {
std::mutex& QueueMutex() { static std::mutex m; return m; }
std::deque<std::function<void()>>& Queue() { static std::deque<std::function<void()>> q; return q; }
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

void StartBackgroundThread(std::function<void()> body) {
    std::thread([body = std::move(body)] {
        try {
            body();
        } catch (const std::exception& e) {
            Log::Exception(std::string("background work failed: ") + e.what());
        }
        // SDL keeps per-thread data (the last error of an image decode) that it frees by
        // itself only for the threads it started.
        SDL_TLSCleanup();
    }).detach();
}

} // namespace engine
