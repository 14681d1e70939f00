/*
 * Remembers which items have been seen, as a JSON object that maps a type to an object of item
 * keys and booleans. The constructor loads the file once; after that, lookups and changes work on
 * the copy in memory. Changes reach the disk only through SaveToDisk, so several can be made first
 * and written together.
 */
#include "ZephylSDK/core/ZephylSeenItemDatabase.h"

#include "ZephylSDK/core/ZephylText.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <stdexcept>

namespace QuillfenZephylSDK {

ZephylSeenItemDatabase::ZephylSeenItemDatabase(std::filesystem::path filePath) : _filePath(std::move(filePath)) {
    if (!engine::Files::Exists(_filePath)) return;
    auto text = engine::Files::ReadAll(_filePath);
    // An existing file that cannot be read stops construction, whereas blank, malformed or
    // non-object content leaves the database at its initial value. The next save then replaces
    // that content.
    if (!text) throw std::runtime_error("Could not read " + _filePath.string());
    if (IsNullOrWhiteSpace(std::string_view(*text))) return;
    try {
        auto parsed = nlohmann::ordered_json::parse(*text);
        if (parsed.is_object()) _databaseJson = std::move(parsed);
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error(std::string("JSON corrupted: ") + e.what() + " - Defaulting to empty.");
    }
}

// Gives null for an unknown type and for one whose value is not an object, so callers can look up
// keys without checking further.
const nlohmann::ordered_json* ZephylSeenItemDatabase::Container(const std::string& type) const {
    auto it = _databaseJson.find(type);
    if (it == _databaseJson.end() || !it->is_object()) return nullptr;
    return &*it;
}

bool ZephylSeenItemDatabase::IsSeenIn(const nlohmann::ordered_json& container, const std::string& key) {
    auto it = container.find(key);
    // The type test must precede get, which throws on a non-boolean; a stored 1 therefore counts
    // as not seen.
    return it != container.end() && it->is_boolean() && it->get<bool>();
}

bool ZephylSeenItemDatabase::HasBeenSeen(const std::string& type, const std::string& itemKey) const {
    auto* container = Container(type);
    return container && IsSeenIn(*container, itemKey);
}

void ZephylSeenItemDatabase::SetSeenWithoutSavingToDisk(const std::string& type, const std::string& itemKey, bool seen) {
    auto& container = _databaseJson[type];
    // Indexing a new type creates a null value, which becomes an object here. A value of another
    // kind, such as a number, is replaced too, because indexing it by key would throw.
    if (!container.is_object()) container = nlohmann::ordered_json::object();
    container[itemKey] = seen;
}

void ZephylSeenItemDatabase::SetSeenAndSaveToDisk(const std::string& type, const std::string& itemKey, bool seen) {
    SetSeenWithoutSavingToDisk(type, itemKey, seen);
    SaveToDisk();
}

void ZephylSeenItemDatabase::ClearWithoutSavingToDisk() { _databaseJson = nlohmann::ordered_json::object(); }

void ZephylSeenItemDatabase::ClearAndSaveToDisk() {
    ClearWithoutSavingToDisk();
    SaveToDisk();
}

void ZephylSeenItemDatabase::SaveToDisk() const {
    // Keys come from the backend; a key that is not valid UTF-8 is written with replacement
    // characters rather than failing the whole save.
    std::string text = _databaseJson.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The file is rewritten whole on every save. If writing fails, the change that led here stays
    // in memory and a later save can still store it.
    if (!engine::Files::WriteAll(_filePath, text)) throw std::runtime_error("Could not write " + _filePath.string());
}

} // namespace QuillfenZephylSDK
