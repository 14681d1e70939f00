#pragma once
// The settings of one difficulty in a race maker.
#include "game/core/data/DailyEventData.h"
#include "game/core/data/EventObstacles.h"
#include "game/core/util/RangedFloat.h"
#include "game/core/data/StarRatings.h"

#include "engine/core/Assets.h"

#include <optional>
#include <vector>

namespace Korvella::Core {

using EventObstaclesAsset = engine::AssetRef<EventObstacles>;

struct DailyEventDifficultySettings {
    float aiMultiplier = 1;
    int rivalCount = 5;
    int opponentCount = 5;
    int droneCount = 8;
    int bombDrones = 2;
    int playerPos = -1;
    bool hasHealth = true;
    float fullHealth = 100;
    float startingHealth = 100;
    RangedFloat trackLength{800, 1000};
    RangedFloat maxTurnAmount{25, 45};
    RangedFloat stepSize{50, 100};
    RangedFloat roadThickness{12, 20};
    std::vector<EventObstaclesAsset> EventObstacles;   // the obstacle sets to pick from
    std::optional<StarRatings> starRatings;
    engine::AssetRef<DailyEventData> copyFrom;   // authoring only

    // Every member but copyFrom; ranged values and star ratings deep, the obstacle sets as a new
    // list of the same assets. Like StarRatings.DeepCopy, absent star conditions of this object
    // are filled with defaults first.
    DailyEventDifficultySettings DeepCopy() {
        DailyEventDifficultySettings copy = *this;
        copy.copyFrom = {};
        copy.trackLength = trackLength.DeepCopy();
        copy.maxTurnAmount = maxTurnAmount.DeepCopy();
        copy.stepSize = stepSize.DeepCopy();
        copy.roadThickness = roadThickness.DeepCopy();
        if (starRatings) copy.starRatings = starRatings->DeepCopy();
        return copy;
    }

    void Read(engine::AssetReader& r) {
        r.Optional("aiMultiplier", aiMultiplier);
        r.Optional("rivalCount", rivalCount);
        r.Optional("opponentCount", opponentCount);
        r.Optional("droneCount", droneCount);
        r.Optional("bombDrones", bombDrones);
        r.Optional("playerPos", playerPos);
        r.Optional("hasHealth", hasHealth);
        r.Optional("fullHealth", fullHealth);
        r.Optional("startingHealth", startingHealth);
        r.Optional("trackLength", trackLength);
        r.Optional("maxTurnAmount", maxTurnAmount);
        r.Optional("stepSize", stepSize);
        r.Optional("roadThickness", roadThickness);
        r.Optional("EventObstacles", EventObstacles);
        r.Optional("starRatings", starRatings);
        r.Optional("copyFrom", copyFrom);
        trackLength.RequireOrderedRange(r, "trackLength");
        maxTurnAmount.RequireOrderedRange(r, "maxTurnAmount");
        stepSize.RequireOrderedRange(r, "stepSize");
        roadThickness.RequireOrderedRange(r, "roadThickness");
    }
};

} // namespace Korvella::Core
