/*
 * Leaves the current scene for the one listed for the present screen orientation. Awake checks the
 * list against the build and removes the switcher if a scene is missing. SwitchScene then chooses
 * a target, quiets the scene, destroys the facade and loads.
 */
#include "ZephylSDK/samples/SampleZephylSceneSwitcher.h"

#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/ui/widgets/SceneUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace QuillfenZephylSDK {

void SampleZephylSceneSwitcher::Awake() {
    // One missing scene is enough to remove the switcher, even for orientations whose scene
    // exists.
    if (SceneUtils::AreScenesInBuild(GetTargetSceneNames())) return;
    engine::Log::Info("Not all target scenes are in Build Settings. Destroying scene switcher.");
    engine::GameObject::Destroy(&gameObject());
}

std::vector<std::string> SampleZephylSceneSwitcher::GetTargetSceneNames() const {
    std::vector<std::string> names;
    for (const auto& target : _targetScenesByOrientations) names.push_back(target.TargetSceneName);
    return names;
}

std::optional<std::string> SampleZephylSceneSwitcher::GetTargetSceneName() const {
    const SampleScreenOrientation now = SampleZephylOrientationSwitcher::CurrentOrientation();
    // The first entry listing the orientation wins, so order matters: if two entries contain
    // Portrait, the second is not used for it.
    for (const auto& target : _targetScenesByOrientations)
        if (std::find(target.Orientations.begin(), target.Orientations.end(), now) != target.Orientations.end())
            return target.TargetSceneName;
    return std::nullopt;
}

// The scene's own objects go quiet first; objects that live across scenes (a host game's
// managers) are left alone.
void SampleZephylSceneSwitcher::SwitchScene() {
    // Resolved before anything is switched off, so without a match the current scene keeps running
    // unchanged.
    const std::optional<std::string> target = GetTargetSceneName();
    if (!target) {
        engine::Log::Warning("Target scene not found.");
        return;
    }
    for (auto* root : engine::Runtime::current().roots())
        if (!root->persistent()) root->SetActive(false);
    // Destroyed explicitly, because the loop above only deactivates objects and passes over
    // persistent ones.
    if (auto* sdk = ZephylConnect::instance.lock()) engine::GameObject::Destroy(&sdk->gameObject());
    engine::Scenes::Load(*target);
}

} // namespace QuillfenZephylSDK
