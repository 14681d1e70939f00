#pragma once
// The in-game ads sample scene "InGameAdsSample": a landscape board and a spinning cube that
// show the local test backend's test creatives, a user id field, a Load button, a status line
// and the list of impressions as they happen. Developer builds reach it with the I key.
namespace QuillfenZephylSDK {

class InGameAdsSampleScene {
public:
    static constexpr const char* SceneName = "InGameAdsSample";
    // Registers the scene (and installs the in-game ads, InstallInGameAds).
    static void Register();
    static void Build();
};

} // namespace QuillfenZephylSDK
