/*
 * Keeps the preferences as one flat JSON object in memory and rewrites the whole file after each
 * change. Store loads the file on first use, the getters go through Get, and the setters and
 * deletions change Store and then call Flush.
 */
#include "engine/platform/Prefs.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {
namespace {

// An empty optional means not loaded yet, which differs from a loaded but empty object.
std::optional<nlohmann::json>& Cache() { static std::optional<nlohmann::json> c; return c; }
// Worked out on each call, so it follows a change of folders at once while the cache does not.
// Without Reload after such a change, the next Flush would write the old values to the new folder.
std::filesystem::path File() { return Paths::persistentDataPath() / "prefs.json"; }

nlohmann::json& Store() {
    auto& cache = Cache();
    if (!cache) {
        cache = nlohmann::json::object();
        if (auto text = Files::ReadAll(File())) {
            // The preferences are flat: an array or object under a key is dropped as it is read,
            // so a file of deep nesting builds nothing deep (and writing it back never recurses).
            auto flat = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
                using Event = nlohmann::json::parse_event_t;
                return depth == 0 || (event != Event::object_start && event != Event::array_start);
            };
            // With exceptions off, broken text yields a discarded value, which is not an object
            // and so ends in the warning below.
            auto parsed = nlohmann::json::parse(*text, flat, false);
            if (parsed.is_object()) {
                // erase returns the next element, so the iterator moves on by itself only past an
                // entry that is kept. Nulls are dropped here.
                for (auto it = parsed.begin(); it != parsed.end();) {
                    if (it->is_string() || it->is_number() || it->is_boolean()) ++it;
                    else it = parsed.erase(it);
                }
                cache = std::move(parsed);
            }
            else Log::Warning("Preferences file is unreadable; starting with empty preferences");
        }
    }
    return *cache;
}

void Flush() {
    // Private to the user: the preferences hold ids and e-mail addresses.
    if (!Files::WriteAll(File(), Store().dump(2), 0600)) Log::Error("Could not write the preferences file");
}

template <class T> T Get(std::string_view key, T fallback) {
    auto& store = Store();
    auto it = store.find(std::string(key));
    if (it == store.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        // Types are not converted to text: a key stored with SetInt gives the fallback here.
        return it->is_string() ? it->template get<std::string>() : fallback;
    } else {
        // A number the type cannot hold (an edited file) reads as missing.
        if (!it->is_number()) return fallback;
        const double value = it->template get<double>();
        // The range is tested before the conversion, since casting an out-of-range double is
        // undefined. For int, 3000000000 is above 2147483647 and gives the fallback.
        if (!std::isfinite(value) || value < double(std::numeric_limits<T>::lowest()) || value > double(std::numeric_limits<T>::max()))
            return fallback;
        if constexpr (std::is_integral_v<T>) {
            if (it->is_number_integer()) return it->template get<T>();
        }
        // For int a fraction is cut towards zero, so 3.7 reads as 3.
        return T(value);
    }
}

} // namespace

void Prefs::SetString(std::string_view key, std::string_view value) { Store()[std::string(key)] = std::string(value); Flush(); }
void Prefs::SetInt(std::string_view key, int value) { Store()[std::string(key)] = value; Flush(); }
void Prefs::SetFloat(std::string_view key, float value) { Store()[std::string(key)] = value; Flush(); }
std::string Prefs::GetString(std::string_view key, std::string_view fallback) { return Get<std::string>(key, std::string(fallback)); }
int Prefs::GetInt(std::string_view key, int fallback) { return Get<int>(key, fallback); }
float Prefs::GetFloat(std::string_view key, float fallback) { return Get<float>(key, fallback); }
bool Prefs::HasKey(std::string_view key) { return Store().contains(std::string(key)); }
void Prefs::DeleteKey(std::string_view key) { Store().erase(std::string(key)); Flush(); }
void Prefs::DeleteAll() { Store() = nlohmann::json::object(); Flush(); }
void Prefs::Reload() { Cache().reset(); }

} // namespace engine
