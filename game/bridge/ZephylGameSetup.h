#pragma once
// The prize SDK in the game: at start-up the SDK's text table, its facade (settings from
// assets/Zephyl/ZephylConnect.json) and one persistent object holding the campaign popups, the
// loading indicator, the bridge and the prize claimer. Menus reach the flows through
// `bridge` and `claimer`.
#include "ZephylSDK/core/ZephylConnectTypes.h"
#include "engine/core/Object.h"

#include <string>

namespace QuillfenZephylSDK { class ZephylConnectInternal; }

class ZephylBridge;
class ZephylPrizeClaimer;

class ZephylGameSetup {
public:
    static constexpr const char* SettingsAsset = "Zephyl/ZephylConnect";
    // Popups open above every menu layer and under the scene fade.
    static constexpr int PopupSortingOffset = 600;

    static inline engine::Ref<ZephylBridge> bridge;
    static inline engine::Ref<ZephylPrizeClaimer> claimer;

    // Builds what is missing of the above; a second call leaves the living objects alone.
    static void Install();
    // A server environment needs its key and base URL; without them the game uses the local
    // test backend (and says why in the log).
    static QuillfenZephylSDK::ZephylEnvironment UsableEnvironment(const QuillfenZephylSDK::ZephylConnectInternal& settings);

    static void OnLaunch() {
        bridge.reset();
        claimer.reset();
    }

    ZephylGameSetup() = delete;
};
