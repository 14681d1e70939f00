#pragma once
// The SDK's custom sample as a scene built by code ("CustomSample"): a showcase button that
// opens the showcase in a popup shell of the sample's own, a reset of the seen entries, the
// error popup, a loading indicator, a button back to the default sample and the version text.
namespace QuillfenZephylSDK {

class CustomSampleScene {
public:
    static constexpr const char* SceneName = "CustomSample";

    static void Register();
    static void Build();

    CustomSampleScene() = delete;
};

} // namespace QuillfenZephylSDK
