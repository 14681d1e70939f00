#pragma once
// What the game's prize flows hand on to each other: the player's backend user id (kept in
// the preferences store under "ZephylUserID") and the campaigns the last promotion showed.
#include "ZephylSDK/core/ZephylConnect.h"

#include <optional>
#include <string>

class ZephylDataShunt {
public:
    static constexpr const char* UserIDPrefKey = "ZephylUserID";

    // The campaigns of the last promotion flow whose popups were shown and closed; none at
    // start, and none again once a promotion starts or a claim flow has taken them.
    static inline QuillfenZephylSDK::ZephylConnect::List<QuillfenZephylSDK::ZephylCampaign> PromotedCampaigns;
    // The user id read or written last.
    static inline QuillfenZephylSDK::ZephylText CachedUserID;

    // The stored user id, or none when the backend has not given the player one yet.
    static QuillfenZephylSDK::ZephylText GetUserID();
    static void SetUserID(const QuillfenZephylSDK::ZephylText& userID);

    // Program start: nothing promoted, nothing cached.
    static void OnLaunch() {
        PromotedCampaigns.reset();
        CachedUserID.reset();
    }

    ZephylDataShunt() = delete;
};
