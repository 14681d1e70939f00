/*
 * Holds pending claims as an ordered list of users with their ids and mirrors it to a text file.
 * Init comes first, since it sets the path that later writes use. Adding and removing change the
 * list in memory and then write the whole file; a failed write is logged and the change in memory
 * stays. Loading splits the same format back into users and ids.
 */
#include "ZephylSDK/samples/SamplePendingClaimCache.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <algorithm>

using QuillfenZephylSDK::ZephylArgumentNullError;
using QuillfenZephylSDK::ZephylStringList;
using QuillfenZephylSDK::ZephylText;

namespace {

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and count as
// below 0x20, while as unsigned it is 195 and passes. Tab and line breaks, which structure the
// file, fall in the refused range.
bool HasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool StartsWith(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

// The part after the first separator, or null when the line has none.
std::optional<std::string> AfterSeparator(const std::string& line) {
    // For "uid", a tab and "bob" the tab is at 3 and the result is "bob". Nothing after the tab
    // gives an empty string, not null, and further tabs stay in the value.
    const size_t at = line.find(SamplePendingClaimCache::Separator);
    if (at == std::string::npos) return std::nullopt;
    return line.substr(at + 1);
}

std::string Joined(const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) out += (out.empty() ? "" : ", ") + id;
    return out;
}

} // namespace

// Calling it again with another path replaces the list in memory, as loading starts by clearing
// it.
void SamplePendingClaimCache::Init(const ZephylText& cacheFilePath) {
    if (!cacheFilePath) throw ZephylArgumentNullError("cacheFilePath");
    _cacheFilePath = *cacheFilePath;
    LoadPendingClaimsByUserIdFromDisk();
}

// Null means no entry, while an empty list is a user whose ids have all been removed. The pointer
// leads into the vector of users, so adding a user can invalidate it.
const std::vector<std::string>* SamplePendingClaimCache::PendingClaimsOf(const std::string& userId) const {
    for (const auto& [user, ids] : _pendingClaimsByUserId)
        if (user == userId) return &ids;
    return nullptr;
}

std::vector<std::string>* SamplePendingClaimCache::FindList(const std::string& userId) {
    // Casting const away is valid because this method is not const, so the object it searches is
    // modifiable.
    return const_cast<std::vector<std::string>*>(std::as_const(*this).PendingClaimsOf(userId));
}

std::vector<std::string>& SamplePendingClaimCache::GetOrCreateList(const std::string& userId) {
    if (auto* list = FindList(userId)) return *list;
    return _pendingClaimsByUserId.emplace_back(userId, std::vector<std::string>{}).second;
}

void SamplePendingClaimCache::AddPendingClaims(const ZephylText& userId, const ZephylStringList& campaignIds) {
    if (!userId) throw ZephylArgumentNullError("userId");
    if (!campaignIds) throw ZephylArgumentNullError("campaignIds");
    // Checked before GetOrCreateList so that a refused user leaves no empty entry behind.
    if (HasControlCharacter(*userId)) {
        engine::Log::Warning("Refused pending claims for a user id with a control character.");
        return;
    }
    auto& list = GetOrCreateList(*userId);
    for (const auto& id : *campaignIds) {
        if (HasControlCharacter(id)) {
            engine::Log::Warning("Refused a pending claim for a campaign id with a control character.");
            continue;
        }
        // The search also sees ids appended earlier in this loop, so passing "a" twice adds it
        // once.
        if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
    }
    WritePendingClaimsByUserIdToDisk();
    engine::Log::Info("Added pending claims: " + *userId + " - " + Joined(*campaignIds));
}

void SamplePendingClaimCache::RemovePendingClaims(const ZephylText& userId, const ZephylStringList& campaignIds) {
    if (!userId || !campaignIds) return;
    auto* list = FindList(*userId);
    if (!list) return;
    const std::vector<std::string> removed = *campaignIds;   // the caller may pass this very list
    // The user's entry stays even when its list becomes empty. The outer vector therefore keeps
    // its size, and a caller looping over the users is not disturbed by a removal.
    for (const auto& id : removed) list->erase(std::remove(list->begin(), list->end(), id), list->end());
    WritePendingClaimsByUserIdToDisk();
    engine::Log::Info("Removed pending claims: " + *userId + " - " + Joined(removed));
}

void SamplePendingClaimCache::LoadPendingClaimsByUserIdFromDisk() {
    _pendingClaimsByUserId.clear();
    const auto text = engine::Files::ReadAll(_cacheFilePath);
    if (text) {
        std::string current;   // user of the nearest user line above
        bool haveUser = false;
        size_t start = 0;
        while (start < text->size()) {
            // Ends a line at either break character; the last line may lack one and then runs to
            // the end of the text.
            size_t end = text->find_first_of("\r\n", start);
            if (end == std::string::npos) end = text->size();
            const std::string line = text->substr(start, end - start);
            // Steps over CR LF as one break, so it yields no empty line in between. With "uid", a
            // tab, "bob" and CR LF, end is 7 and the next line starts at 9; after a lone LF it
            // would start at 8.
            start = end + ((end + 1 < text->size() && (*text)[end] == '\r' && (*text)[end + 1] == '\n') ? 2 : 1);
            if (StartsWith(line, UserIdPrefix)) {
                if (auto user = AfterSeparator(line)) {
                    // Creates the entry even if no campaign line follows. A user id that appears
                    // twice in the file continues the same entry.
                    GetOrCreateList(*user);
                    current = *user;
                    haveUser = true;
                } else {
                    engine::Log::Warning("Incorrect user ID line format: " + line);
                }
            } else if (StartsWith(line, CampaignIdPrefix)) {
                if (!haveUser) {
                    engine::Log::Warning("Campaign ID line encountered before user ID line.");
                } else if (auto id = AfterSeparator(line)) {
                    // The list is looked up by name each time, as a reference kept from the user
                    // line could dangle once another user is added. Duplicates in the file are
                    // kept as they are.
                    GetOrCreateList(current).push_back(*id);
                } else {
                    engine::Log::Warning("Incorrect campaign ID line format: " + line);
                }
            } else {
                engine::Log::Warning("Incorrect line format: " + line);
            }
        }
    } else if (engine::Files::Exists(_cacheFilePath)) {
        // A missing file is the normal first run and passes silently; only one that exists but
        // cannot be read is logged.
        engine::Log::Exception("Cannot read the pending claims file " + _cacheFilePath);
    }
}

void SamplePendingClaimCache::WritePendingClaimsByUserIdToDisk() const {
    std::string text;
    for (const auto& [user, ids] : _pendingClaimsByUserId) {
        // Users without pending ids are not written, so they are gone after the next load. When
        // nobody has any, the file is written empty.
        if (ids.empty()) continue;
        // The prefix must become a std::string first: adding a char to a const char* would move
        // the pointer instead of joining text.
        text += std::string(UserIdPrefix) + Separator + user + '\n';
        for (const auto& id : ids) text += std::string(CampaignIdPrefix) + Separator + id + '\n';
    }
    if (!engine::Files::WriteAll(_cacheFilePath, text)) engine::Log::Exception("Cannot write the pending claims file " + _cacheFilePath);
}
