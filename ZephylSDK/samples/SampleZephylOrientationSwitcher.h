#pragma once
// The samples' orientation button: from the portrait sample to the landscape one and back.
// It asks for the screen orientation of the target scene and waits for the screen to turn;
// a screen that cannot turn (a desktop window) is waited for at most a second of real time,
// so the switch never hangs.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <string>

namespace QuillfenZephylSDK {

enum class SampleScreenOrientation { Portrait, LandscapeRight };

class SampleZephylOrientationSwitcher : public engine::Behaviour {
public:
    static constexpr float MaxTurnWaitSeconds = 1;

    std::string _portraitSceneName = "DefaultSamplePortrait";
    std::string _landscapeSceneName = "DefaultSampleLandscape";

    // The orientation the screen has now: landscape when it is wider than tall.
    static SampleScreenOrientation CurrentOrientation();
    void SwitchOrientation();
    engine::Routine SwitchToScene(std::string sceneName, SampleScreenOrientation orientation);

protected:
    void Awake() override;

private:
    engine::Subscription _click;
};

} // namespace QuillfenZephylSDK
