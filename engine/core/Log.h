#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception, Engine };

// The log every part writes to. Lines go to stderr by default; tests swap the sink
// (see engine/testing/LogCapture.h) to read back exactly what was logged.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }
    // Engine events (scene loads, object counts); written only when verbose.
    static void Engine(std::string_view text) { if (verbose) Write(LogLevel::Engine, text); }

    static void Write(LogLevel level, std::string_view text);
    // Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);

    static inline bool verbose = false;
};

const char* ToString(LogLevel level);

} // namespace engine
