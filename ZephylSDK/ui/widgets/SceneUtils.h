#pragma once
#include <optional>
#include <string>
#include <vector>

namespace QuillfenZephylSDK {

class SceneUtils {
public:
    // Whether every name is a scene of the build (a registered scene of the engine); none or
    // an empty list passes, and a list longer than the build's scenes fails.
    static bool AreScenesInBuild(const std::optional<std::vector<std::string>>& uniqueSceneNames);
};

} // namespace QuillfenZephylSDK
