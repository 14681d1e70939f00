#pragma once
// The SDK's default sample as two scenes built by code ("DefaultSamplePortrait" and
// "DefaultSampleLandscape"): the user id, language and country fields, a status line, a
// button per sample operation, the environment selector, the orientation switch, the campaign
// popups and the sample reward handler. It uses the facade that lives (else makes one on the
// local test backend).
namespace QuillfenZephylSDK {

class DefaultSampleScene {
public:
    static constexpr const char* SceneName = "DefaultSamplePortrait";
    static constexpr const char* LandscapeSceneName = "DefaultSampleLandscape";
    // The scene the Back button returns to, when the program has it.
    static constexpr const char* BackSceneName = "Gameplay";
    static constexpr int HostSortingOffset = 600;

    static void Register();
    static void Build(bool landscape);

    DefaultSampleScene() = delete;
};

} // namespace QuillfenZephylSDK
