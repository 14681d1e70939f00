/*
 * Picks a random level of a given game mode from the list of level assets, and loads that list,
 * reporting each entry whose asset does not exist.
 */
#include "game/track/Levels.h"

#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/util/Ulvo.h"

namespace Korvella::Core {

const LevelData& Levels::GetLevel(GameMode gameMode) const {
    std::vector<const LevelData*> matching;
    for (auto& level : levels)
        if (level->gameMode == gameMode) matching.push_back(&level.Get());
    Ulvo::ShuffleList(matching);
    if (matching.empty()) throw ArgumentOutOfRangeError("index", "no level of that game mode");
    // The reference is to the level asset, not to the local list, so it stays usable after
    // matching is gone.
    return *matching[0];
}

void Levels::Read(engine::AssetReader& r) {
    r("levels", levels);
    for (size_t i = 0; i < levels.size(); ++i)
        if (!engine::Assets::Exists(levels[i].path()))
            r.Fail("levels[" + std::to_string(i) + "]", "no level asset \"" + levels[i].path() + "\"");
}

} // namespace Korvella::Core
