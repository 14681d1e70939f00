/*
 * Swaps the log's sink for one that appends to `lines`, and hands the earlier sink back on
 * destruction. Nested captures must therefore end in reverse order of creation.
 */
#pragma once
// Records every log line while it lives (and keeps them off stderr).
//   engine::testing::LogCapture log;
//   ...;
//   EXPECT_TRUE(log.Contains("Save Doesn't exist"));
#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine::testing {

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture() {
        // The text arrives as a view, so it is copied to outlast the call. The sink holds `this`,
        // which is why the object can't be copied.
        previous_ = Log::SetSink([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
    }
    ~LogCapture() { Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;

    bool Contains(std::string_view text) const {
        return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.text.find(text) != std::string::npos; });
    }
    // Matches the exact level, so counting warnings leaves errors out.
    size_t Count(LogLevel level) const {
        return size_t(std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.level == level; }));
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (auto& l : lines) t.push_back(l.text);
        return t;
    }

    std::vector<Line> lines;

private:
    Log::Sink previous_;
};

} // namespace engine::testing
