#pragma once
// What a program that carries the SDK calls once at start-up so that the in-game ads work:
// the facade then adds the impression handler to its object and looks the advertising id up
// through the platform service, and materials can use the transition shader.
#include "ZephylSDK/ingameads/NativeAdvertisingId.h"
#include "ZephylSDK/ingameads/impressions/ZephylInGameAdImpressionEventHandler.h"
#include "ZephylSDK/ingameads/surfaces/ZephylTextureTransitionUtils.h"

namespace QuillfenZephylSDK {

inline void InstallInGameAds() {
    ZephylInGameAdImpressionEventHandler::Install();
    NativeAdvertisingId::Install();
    ZephylTextureTransitionUtils::RegisterShader();
}

} // namespace QuillfenZephylSDK
