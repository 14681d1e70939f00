/*
 * Passes seen marks, clears and saves on to one database that is built when first needed, then
 * reports what was done through log lines switched by flags. The log call comes after the database
 * call in each method, so an operation that throws leaves no line behind.
 */
#include "ZephylSDK/core/ZephylSeenItems.h"

#include "ZephylSDK/core/util/LogUtils.h"
#include "ZephylSDK/core/ZephylSeenItemTypes.h"
#include "engine/platform/Files.h"

namespace QuillfenZephylSDK {

ZephylSeenItemDatabase& ZephylSeenItems::Database() {
    if (!InternalDatabase)
        InternalDatabase = std::make_unique<ZephylSeenItemDatabase>(
            engine::Paths::persistentDataPath().string() + "/" + FileName);
    return *InternalDatabase;
}

bool ZephylSeenItems::HaveAllShowcaseCampaignsBeenSeen(
    const std::vector<std::shared_ptr<ZephylCampaignShowcaseData>>& showcase) {
    // A null entry is not skipped: it is looked up under the key "", so it makes the answer false
    // unless that key was marked.
    return HaveAllBeenSeen(ZephylSeenItemTypes::CampaignShowcaseData, showcase,
                           [](const std::shared_ptr<ZephylCampaignShowcaseData>& entry) {
                               return ZephylSeenItemTypes::GetCampaignShowcaseDataKey(entry.get());
                           });
}

// The text is already joined when the flag is tested, so a flag that is off saves the output but
// not the string building.
void ZephylSeenItems::LogLine(ZephylSeenItemsLogFlags flag, const std::string& text) {
    if (HasFlag(LogFlags, flag)) LogUtils::Log(LogColor, "ZephylSeenItems", text);
}

void ZephylSeenItems::LogSet(const std::string& type, const std::string& itemKey, bool seen) {
    if (seen) LogLine(ZephylSeenItemsLogFlags::SetSeen, "Set " + type + " " + itemKey + " seen.");
    else LogLine(ZephylSeenItemsLogFlags::SetNotSeen, "Set " + type + " " + itemKey + " not seen.");
}

// The mark stays in memory until a later save. Marking ten items this way and then calling
// SaveToDisk rewrites the file once instead of ten times.
void ZephylSeenItems::SetSeenWithoutSavingToDisk(const std::string& type, const std::string& itemKey, bool seen) {
    Database().SetSeenWithoutSavingToDisk(type, itemKey, seen);
    LogSet(type, itemKey, seen);
}

void ZephylSeenItems::SetSeenAndSaveToDisk(const std::string& type, const std::string& itemKey, bool seen) {
    Database().SetSeenAndSaveToDisk(type, itemKey, seen);
    LogSet(type, itemKey, seen);
    LogLine(ZephylSeenItemsLogFlags::SaveToDisk, "Saved to disk.");
}

void ZephylSeenItems::ClearWithoutSavingToDisk() {
    Database().ClearWithoutSavingToDisk();
    LogLine(ZephylSeenItemsLogFlags::Clear, "Cleared.");
}

void ZephylSeenItems::ClearAndSaveToDisk() {
    Database().ClearAndSaveToDisk();
    LogLine(ZephylSeenItemsLogFlags::Clear, "Cleared.");
    LogLine(ZephylSeenItemsLogFlags::SaveToDisk, "Saved to disk.");
}

void ZephylSeenItems::SaveToDisk() {
    Database().SaveToDisk();
    LogLine(ZephylSeenItemsLogFlags::SaveToDisk, "Saved to disk.");
}

} // namespace QuillfenZephylSDK
