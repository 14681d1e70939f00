#pragma once
// The sample reward handler's record of in-game reward claims the backend has not confirmed
// yet, per backend user id, kept in a small text file so they are claimed again at the next
// start. One line per record: "uid" TAB user id, followed by that user's "cid" TAB campaign id
// lines; the whole file is rewritten on every change.
//
//   cache.Init((engine::Paths::persistentDataPath() / "ZephylPendingClaims.zdb").string());
//   cache.AddPendingClaims(userId, std::vector<std::string>{campaignId});
#include "ZephylSDK/core/IZephylAPI.h"

#include <string>
#include <utility>
#include <vector>

class SamplePendingClaimCache {
public:
    using PendingClaims = std::vector<std::pair<std::string, std::vector<std::string>>>;   // in insertion order

    static constexpr char Separator = '\t';
    static constexpr const char* UserIdPrefix = "uid";
    static constexpr const char* CampaignIdPrefix = "cid";

    // Keeps the path and loads the file (a missing file loads as empty). A null path is an
    // argument error naming "cacheFilePath".
    void Init(const QuillfenZephylSDK::ZephylText& cacheFilePath);

    // Appends the ids not yet pending for the user and rewrites the file. Null arguments are
    // argument errors ("userId", "campaignIds"). A user id or campaign id holding a control
    // character (a line break would start a forged record) is refused with a warning.
    void AddPendingClaims(const QuillfenZephylSDK::ZephylText& userId, const QuillfenZephylSDK::ZephylStringList& campaignIds);

    // Removes every occurrence of the given ids from the user's list and rewrites the file.
    // Only the given ids go: one added while a claim of the others was on its way stays
    // pending. Null arguments or a user without entry: nothing.
    void RemovePendingClaims(const QuillfenZephylSDK::ZephylText& userId, const QuillfenZephylSDK::ZephylStringList& campaignIds);

    const PendingClaims& PendingClaimsByUserId() const { return _pendingClaimsByUserId; }
    void SetPendingClaimsByUserId(PendingClaims pendingClaims) { _pendingClaimsByUserId = std::move(pendingClaims); }

    // The user's pending ids, or null when the user has no entry.
    const std::vector<std::string>* PendingClaimsOf(const std::string& userId) const;

private:
    std::vector<std::string>* FindList(const std::string& userId);
    std::vector<std::string>& GetOrCreateList(const std::string& userId);
    void LoadPendingClaimsByUserIdFromDisk();
    void WritePendingClaimsByUserIdToDisk() const;

    PendingClaims _pendingClaimsByUserId;
    std::string _cacheFilePath;
};
