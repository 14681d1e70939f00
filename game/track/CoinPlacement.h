#pragma once
// A coin pattern: its extent and the coins' positions relative to its origin
// (assets/CoinPlacements/...).
#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <functional>
#include <vector>

namespace Korvella::Core {

// The game data names its coin patterns by their file name in this folder.
inline constexpr const char* kCoinPlacementFolder = "CoinPlacements/";

struct CoinPlacement {
    float placementHeight = 0;
    float placementWidth = 0;
    std::vector<glm::vec3> coinPositions;

    // Authoring: the local position of every transform under the pattern's root, depth first,
    // the root itself skipped.
    void StoreCoinPositions(const engine::Transform& root) {
        coinPositions.clear();
        std::function<void(const engine::Transform&)> visit = [&](const engine::Transform& t) {
            for (auto* child : t.children()) {
                coinPositions.push_back(child->localPosition);
                visit(*child);
            }
        };
        visit(root);
    }

    void Read(engine::AssetReader& r) {
        r.Optional("placementHeight", placementHeight);
        r.Optional("placementWidth", placementWidth);
        r("coinPositions", coinPositions);
        if (coinPositions.size() > 1000) r.Fail("coinPositions", "expected at most 1000 coins in a pattern");
        if (placementHeight < 0) r.Fail("placementHeight", "expected 0 or more");
        if (placementWidth < 0) r.Fail("placementWidth", "expected 0 or more");
    }
};

} // namespace Korvella::Core
