#include "game/bridge/ZephylDataShunt.h"

#include "engine/platform/Prefs.h"

QuillfenZephylSDK::ZephylText ZephylDataShunt::GetUserID() {
    if (CachedUserID) return CachedUserID;
    if (engine::Prefs::HasKey(UserIDPrefKey)) CachedUserID = engine::Prefs::GetString(UserIDPrefKey);
    return CachedUserID;
}

void ZephylDataShunt::SetUserID(const QuillfenZephylSDK::ZephylText& userID) {
    // An answer without a user id forgets the stored one, as the backend no longer knows it.
    if (userID) engine::Prefs::SetString(UserIDPrefKey, *userID);
    else engine::Prefs::DeleteKey(UserIDPrefKey);
    CachedUserID = userID;
}
