#pragma once
// The device's advertising identifier for in-game ad requests. It asks the engine's platform
// service, which answers at once; the desktop has no advertising id and says so through the
// error text. (The Android client lookup through the Java bridge is not part of this build.)
//
//   NativeAdvertisingId::Install();   // the facade then asks it when it is created
#include "ZephylSDK/core/IZephylAdvertisingIdProvider.h"

namespace QuillfenZephylSDK {

class NativeAdvertisingId final : public IZephylAdvertisingIdProvider {
public:
    // (advertisingId, trackingEnabled, errorMsg): on success the error is empty and
    // trackingEnabled is the negated limit flag; on failure the id is empty and tracking off.
    // Always answers, once, before it returns; the result is true.
    static bool RequestAdvertisingIdentifierAsync(const OnAdvertisingId& delegateMethod);

    void RequestAdvertisingId(OnAdvertisingId onResult) override { RequestAdvertisingIdentifierAsync(onResult); }

    // Makes this the facade's advertising-id lookup (idempotent).
    static void Install();
};

} // namespace QuillfenZephylSDK
