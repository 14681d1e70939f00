#pragma once
#include <string>

namespace QuillfenZephylSDK {

// The request configuration: one per facade, shared by reference with the server clients,
// so a change reaches every request body built after it.
class ZephylConnectConfig {
public:
    std::string GameName;          // the game's name on the backend (path segment)
    std::string Language;          // sent as "language"
    std::string CountryOverride;   // sent as "country" when not blank
    std::string DeviceModel;
    std::string DevicePlatform;    // "ios", "android" or another platform name
    std::string AdvertisingId;     // sent as "advertising_id" when not blank
};

} // namespace QuillfenZephylSDK
