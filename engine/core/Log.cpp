/*
 * Sends log lines to one process-wide sink, or to stderr while the sink is empty. A single mutex
 * covers both writing and swapping the sink, so lines from different threads don't mix and a swap
 * waits for a line in progress.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& SinkMutex() { static std::mutex m; return m; }
Log::Sink& CurrentSink() { static Log::Sink s; return s; }
} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
    case LogLevel::Engine: return "engine";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(SinkMutex());   // worker threads may log too
    // The sink runs with the mutex held, so it must not log or call SetSink itself: std::mutex
    // isn't recursive.
    if (auto& sink = CurrentSink()) { sink(level, text); return; }
    if (level == LogLevel::Info)
        std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    else
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), int(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

} // namespace engine
