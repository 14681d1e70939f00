/*
 * Moves between two named scenes at the press of a button. Awake keeps the switcher only if both
 * scenes exist, and SwitchOrientation picks the one that is not active. The routine then hides the
 * sample, waits for the screen, destroys the facade and loads the target, in that order.
 */
#include "ZephylSDK/samples/SampleZephylOrientationSwitcher.h"

#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace QuillfenZephylSDK {

SampleScreenOrientation SampleZephylOrientationSwitcher::CurrentOrientation() {
    // A square screen counts as portrait, because width must be strictly greater.
    return engine::Screen::width > engine::Screen::height ? SampleScreenOrientation::LandscapeRight : SampleScreenOrientation::Portrait;
}

void SampleZephylOrientationSwitcher::Awake() {
    if (!engine::Runtime::SceneExists(_portraitSceneName) || !engine::Runtime::SceneExists(_landscapeSceneName)) {
        engine::Log::Info("Portrait and Landscape scene are not in Build Settings. Destroying orientation switcher.");
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    if (auto* button = GetComponent<ZephylButton>()) {
        button->onClick().Clear();
        _click = button->onClick().Add([this] { SwitchOrientation(); });
    }
}

void SampleZephylOrientationSwitcher::SwitchOrientation() {
    // Any active scene other than the portrait one leads to portrait. The routine runs on
    // engine::Routines and not on this component, whose own hierarchy it deactivates.
    if (engine::Scenes::Active() == _portraitSceneName)
        engine::Routines::Start(SwitchToScene(_landscapeSceneName, SampleScreenOrientation::LandscapeRight));
    else
        engine::Routines::Start(SwitchToScene(_portraitSceneName, SampleScreenOrientation::Portrait));
}

// The name is copied because the routine outlives the call. Once waiting, it uses just its
// parameters, locals and static members, so it does not depend on this component any more.
engine::Routine SampleZephylOrientationSwitcher::SwitchToScene(std::string sceneName, SampleScreenOrientation orientation) {
    // The sample's own objects go quiet while the screen turns.
    engine::Transform* root = &transform();
    while (root->parent()) root = root->parent();
    root->gameObject().SetActive(false);
    // This platform turns no screen on request: wait for the device to turn, but not forever.
    const double giveUpAt = engine::Time::realtimeSinceStartup + MaxTurnWaitSeconds;
    while (CurrentOrientation() != orientation && engine::Time::realtimeSinceStartup < giveUpAt) co_await engine::NextFrame{};
    // Reached after a turn or a timeout alike, so the target loads even if the screen never
    // turned.
    if (auto* sdk = ZephylConnect::instance.lock()) engine::GameObject::Destroy(&sdk->gameObject());
    engine::Scenes::Load(sceneName);
}

} // namespace QuillfenZephylSDK
