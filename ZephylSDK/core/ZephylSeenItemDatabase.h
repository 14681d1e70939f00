#pragma once
// Seen flags per item type and key, kept in one compact JSON file:
//   {"CampaignShowcaseData":{"A":true,"B":true}}
// Read once at construction; rewritten whole by SaveToDisk.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace QuillfenZephylSDK {

class ZephylSeenItemDatabase {
public:
    // Loads the file at once. A missing or blank file gives an empty store; an unreadable
    // JSON text is logged and gives an empty store (the next save replaces the file).
    // A file that exists but cannot be read raises std::runtime_error.
    explicit ZephylSeenItemDatabase(std::filesystem::path filePath);

    bool HasBeenSeen(const std::string& type, const std::string& itemKey) const;
    // False when the type has no container at all (even for no items); otherwise whether every
    // item's key is marked seen, stopping at the first that is not.
    template <class Sequence, class KeySelector>
    bool HaveAllBeenSeen(const std::string& type, const Sequence& items, KeySelector keySelector) const {
        const nlohmann::ordered_json* container = Container(type);
        if (!container) return false;
        for (const auto& item : items)
            if (!IsSeenIn(*container, keySelector(item))) return false;
        return true;
    }

    void SetSeenWithoutSavingToDisk(const std::string& type, const std::string& itemKey, bool seen);
    void SetSeenAndSaveToDisk(const std::string& type, const std::string& itemKey, bool seen);
    void ClearWithoutSavingToDisk();
    void ClearAndSaveToDisk();
    // Writes the whole store (to a temporary file renamed over the old one). A failed write
    // raises std::runtime_error; the marks in memory stay.
    void SaveToDisk() const;

    const std::filesystem::path& filePath() const { return _filePath; }

private:
    const nlohmann::ordered_json* Container(const std::string& type) const;
    static bool IsSeenIn(const nlohmann::ordered_json& container, const std::string& key);

    std::filesystem::path _filePath;
    nlohmann::ordered_json _databaseJson = nlohmann::ordered_json::object();
};

} // namespace QuillfenZephylSDK
