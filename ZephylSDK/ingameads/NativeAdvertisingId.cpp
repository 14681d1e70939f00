/*
 * Passes the platform service's result to the callback before returning, and registers one shared
 * provider for the same lookup.
 */
#include "ZephylSDK/ingameads/NativeAdvertisingId.h"

#include "engine/platform/Platform.h"

namespace QuillfenZephylSDK {

bool NativeAdvertisingId::RequestAdvertisingIdentifierAsync(const OnAdvertisingId& delegateMethod) {
    if (!delegateMethod) return true;
    if (auto info = engine::Platform::advertisingId().Get()) delegateMethod(info->id, !info->limitAdTracking, std::string());
    else delegateMethod(std::string(), false, std::string("This device has no advertising id."));
    return true;
}

void NativeAdvertisingId::Install() {
    // Static storage keeps the installed pointer valid after this returns.
    static NativeAdvertisingId provider;
    IZephylAdvertisingIdProvider::Install(&provider);
}

} // namespace QuillfenZephylSDK
