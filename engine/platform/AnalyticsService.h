#pragma once
// The attribution and analytics service: named events with ordered key/value parameters.
// Ours writes each event as one JSON line to "analytics.jsonl" in the persistent data folder
// (and logs it); tests read the file back, or install a recording fake with Set.
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsEvent {
    using Value = std::variant<std::string, int>;
    std::string name;
    std::vector<std::pair<std::string, Value>> parameters;   // in the order sent
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void Send(const AnalyticsEvent& event) = 0;

    static AnalyticsService& current();
    static void Set(std::unique_ptr<AnalyticsService> service);   // null: back to the file
    static std::filesystem::path File();
    // The events in the file, oldest first (lines that do not parse are skipped).
    static std::vector<AnalyticsEvent> ReadFile();
};

} // namespace engine
