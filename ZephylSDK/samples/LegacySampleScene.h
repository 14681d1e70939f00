#pragma once
// The sample of the older popups as a scene built by code ("LegacySample"): the user id,
// country and language fields, a status line, the legacy sample director's buttons, a
// seen-items reset and the older popups. It lays itself out for the facade's presentation
// orientation, and uses the facade that lives (else makes one on the local test backend).
namespace QuillfenZephylSDK {

class LegacySampleScene {
public:
    static constexpr const char* SceneName = "LegacySample";
    // The scene the Back button returns to, when the program has it.
    static constexpr const char* BackSceneName = "Gameplay";
    static constexpr int HostSortingOffset = 600;

    static void Register();
    static void Build();

    LegacySampleScene() = delete;
};

} // namespace QuillfenZephylSDK
