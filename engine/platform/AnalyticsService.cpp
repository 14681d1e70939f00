/*
 * Appends analytics events to a file as JSON lines and reads them back. Callers reach the
 * installed service through current(), which starts as the file writer; Set swaps it. ReadFile
 * goes straight to the file, whichever service is installed.
 */
#include "engine/platform/AnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

class FileAnalytics final : public AnalyticsService {
public:
    void Send(const AnalyticsEvent& event) override {
        // The ordered type keeps parameters in the order sent. A repeated name keeps its first
        // place but takes the last value.
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (auto& parameter : event.parameters)   // clang 14 cannot capture a structured binding
            std::visit([&](auto& v) { params[parameter.first] = v; }, parameter.second);
        nlohmann::ordered_json line{{"event", event.name}, {"parameters", params}};
        std::string text = line.dump() + "\n";
        auto file = File();
        Files::CreateDirectories(file.parent_path());
        if (std::FILE* f = std::fopen(file.c_str(), "ab")) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        } else {
            Log::Warning("Could not write the analytics file");
        }
        Log::Engine("Analytics " + line.dump());
    }
};

std::unique_ptr<AnalyticsService>& Current() {
    static std::unique_ptr<AnalyticsService> s = std::make_unique<FileAnalytics>();
    return s;
}

} // namespace

AnalyticsService& AnalyticsService::current() { return *Current(); }
// The old service is destroyed here, so a reference kept from current() must not be used
// afterwards.
void AnalyticsService::Set(std::unique_ptr<AnalyticsService> s) { Current() = s ? std::move(s) : std::make_unique<FileAnalytics>(); }
std::filesystem::path AnalyticsService::File() { return Paths::persistentDataPath() / "analytics.jsonl"; }

std::vector<AnalyticsEvent> AnalyticsService::ReadFile() {
    std::vector<AnalyticsEvent> events;
    auto text = Files::ReadAll(File());
    if (!text) return events;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        // A last line without a newline still counts.
        if (end == std::string::npos) end = text->size();
        // With exceptions off, bad text gives a discarded value, which fails the is_object test
        // below.
        auto json = nlohmann::ordered_json::parse(text->substr(start, end - start), nullptr, false);
        start = end + 1;
        // Indexing a missing key adds a null, which then fails its type test.
        if (!json.is_object() || !json["event"].is_string() || !json["parameters"].is_object()) continue;
        AnalyticsEvent e{json["event"].get<std::string>(), {}};
        for (auto& [key, value] : json["parameters"].items()) {
            // Values other than integers and strings are left out, but the event itself is kept.
            if (value.is_number_integer()) e.parameters.emplace_back(key, value.get<int>());
            else if (value.is_string()) e.parameters.emplace_back(key, value.get<std::string>());
        }
        events.push_back(std::move(e));
    }
    return events;
}

} // namespace engine
