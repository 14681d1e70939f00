#pragma once
// The list of every level asset (assets/Levels.json).
#include "game/track/GameMode.h"
#include "game/track/LevelData.h"

#include "engine/core/Assets.h"

#include <vector>

namespace Korvella::Core {

struct Levels {
    std::vector<engine::AssetRef<LevelData>> levels;

    // The levels of that mode, shuffled (one RNG draw per such level); the first of them.
    // With no level of that mode it fails with an index error.
    const LevelData& GetLevel(GameMode gameMode) const;
    void GetLevels() const {}

    void Read(engine::AssetReader& r);
};

} // namespace Korvella::Core
