#pragma once
// The process's single seen-items store ("ZephylSeenItemDatabase.zdb" in the persistent data
// folder), created on first use, with optional log lines.
//
//   for (auto& entry : showcase) if (entry->id()) ZephylSeenItems::SetSeenWithoutSavingToDisk(
//       ZephylSeenItemTypes::CampaignShowcaseData, *entry->id(), true);
//   ZephylSeenItems::SaveToDisk();
#include "ZephylSDK/core/util/ZephylLogFlags.h"
#include "ZephylSDK/core/ZephylSeenItemDatabase.h"

#include <memory>
#include <string>
#include <vector>

namespace QuillfenZephylSDK {

class ZephylCampaignShowcaseData;

class ZephylSeenItems {
public:
    static constexpr const char* FileName = "ZephylSeenItemDatabase.zdb";
    static constexpr const char* LogColor = "#FF9900";
    static inline ZephylSeenItemsLogFlags LogFlags = ZephylSeenItemsLogFlags::None;

    // The store, once built; reset it to make the next use read the file again.
    static inline std::unique_ptr<ZephylSeenItemDatabase> InternalDatabase;
    // Builds the store on first use. A file that exists but cannot be read raises, and the
    // next use tries again.
    static ZephylSeenItemDatabase& Database();

    static bool HasBeenSeen(const std::string& type, const std::string& itemKey) {
        return Database().HasBeenSeen(type, itemKey);
    }
    template <class Sequence, class KeySelector>
    static bool HaveAllBeenSeen(const std::string& type, const Sequence& items, KeySelector keySelector) {
        return Database().HaveAllBeenSeen(type, items, keySelector);
    }
    static bool HaveAllShowcaseCampaignsBeenSeen(const std::vector<std::shared_ptr<ZephylCampaignShowcaseData>>& showcase);

    static void SetSeenWithoutSavingToDisk(const std::string& type, const std::string& itemKey, bool seen);
    static void SetSeenAndSaveToDisk(const std::string& type, const std::string& itemKey, bool seen);
    static void ClearWithoutSavingToDisk();
    static void ClearAndSaveToDisk();
    static void SaveToDisk();

private:
    static void LogSet(const std::string& type, const std::string& itemKey, bool seen);
    static void LogLine(ZephylSeenItemsLogFlags flag, const std::string& text);
};

} // namespace QuillfenZephylSDK
