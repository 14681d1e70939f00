#pragma once
// The device's advertising-identifier lookup. The in-game ads part installs the platform's
// own; with none installed the engine's platform service answers.
#include "ZephylSDK/core/ZephylText.h"

#include <functional>

namespace QuillfenZephylSDK {

class IZephylAdvertisingIdProvider {
public:
    // (advertisingId, trackingEnabled, error): error is null or empty on success.
    using OnAdvertisingId = std::function<void(const ZephylText& advertisingId, bool trackingEnabled, const ZephylText& error)>;

    virtual ~IZephylAdvertisingIdProvider() = default;
    // Answers once, on any thread.
    virtual void RequestAdvertisingId(OnAdvertisingId onResult) = 0;

    static IZephylAdvertisingIdProvider* current() { return Current(); }
    static void Install(IZephylAdvertisingIdProvider* provider) { Current() = provider; }   // not owned

private:
    static IZephylAdvertisingIdProvider*& Current() {
        static IZephylAdvertisingIdProvider* provider = nullptr;
        return provider;
    }
};

} // namespace QuillfenZephylSDK
