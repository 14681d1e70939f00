#pragma once
// Moves from one sample scene to another: the first target whose orientations hold the
// screen's current one. A switcher whose targets are not all scenes of the build removes
// itself when created.
#include "ZephylSDK/samples/SampleZephylOrientationSwitcher.h"
#include "engine/core/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace QuillfenZephylSDK {

class SampleZephylSceneSwitcher : public engine::Behaviour {
public:
    struct TargetSceneByOrientations {
        std::string TargetSceneName;
        std::vector<SampleScreenOrientation> Orientations;
    };

    std::vector<TargetSceneByOrientations> _targetScenesByOrientations;

    std::vector<std::string> GetTargetSceneNames() const;
    std::optional<std::string> GetTargetSceneName() const;
    void SwitchScene();

protected:
    void Awake() override;
};

} // namespace QuillfenZephylSDK
