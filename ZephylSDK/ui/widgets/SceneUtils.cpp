/*
 * Checks a list of scene names against the engine's registered scenes by ticking off each name
 * that turns up.
 */
#include "ZephylSDK/ui/widgets/SceneUtils.h"

#include "engine/core/Runtime.h"

namespace QuillfenZephylSDK {

bool SceneUtils::AreScenesInBuild(const std::optional<std::vector<std::string>>& uniqueSceneNames) {
    if (!uniqueSceneNames || uniqueSceneNames->empty()) return true;
    const std::vector<std::string> scenes = engine::Runtime::SceneNames();
    const auto& names = *uniqueSceneNames;
    // Relies on the names being distinct: {A, A} against the single scene A fails here although A
    // exists.
    if (scenes.size() < names.size()) return false;
    std::vector<bool> marked(names.size(), false);
    for (const auto& scene : scenes)
        for (size_t i = 0; i < names.size(); ++i)
            if (!marked[i] && names[i] == scene) marked[i] = true;
    for (bool m : marked)
        if (!m) return false;
    return true;
}

} // namespace QuillfenZephylSDK
