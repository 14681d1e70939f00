#pragma once
// The definition of one race event. Authored inside event assets ("Events List/...") and in
// the level locations of the island variants; a race works on a deep copy (ActiveDailyEvent).
#include "game/core/data/EventDifficulty.h"
#include "game/core/data/FixedObstaclePlacement.h"
#include "game/core/data/ObstaclePlacement.h"
#include "game/core/data/RaceEventType.h"
#include "game/core/util/RangedFloat.h"
#include "game/core/util/RangedInt.h"
#include "game/core/data/StarRatings.h"

#include "engine/core/Assets.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvella::Core {

struct LevelData;          // road geometry of a level (track data)
struct RaceMakerData;      // a template race events are made from (track data)
struct TrackCreatorData;   // world and theme settings of a track (track data)

struct DailyEvent {
    int seed = 1;
    RaceEventType raceEventType = RaceEventType::Rally;
    bool isTutorial = false;   // not read by any operation and not copied
    float trackLength = 1000;
    RangedFloat maxTurnAmount{25, 45};
    RangedFloat stepSize{50, 100};
    RangedFloat roadThickness{12, 20};
    bool darkMode = false;
    float aiMultiplier = 1;
    int rivalCount = 5;
    int opponentCount = 5;
    int droneCount = 8;
    int bombDrones = 2;
    int playerPos = -1;   // -1 leaves the player's grid place to the grid builder
    bool hasHealth = true;
    float fullHealth = 100;
    float startingHealth = 100;
    engine::AssetRef<LevelData> levelData;
    engine::AssetRef<TrackCreatorData> worldData;
    // DeepCopy fills the absent conditions of this event's own ratings (StarRatings.DeepCopy
    // does), also when the event is a loaded asset: hence mutable.
    mutable std::optional<StarRatings> starRatings;
    bool hasTarmac = true;
    bool fullTarmac = false;
    RangedFloat tarmacLength{35, 70};
    RangedFloat tarmacGapLength{15, 55};
    bool hasCoins = true;
    RangedInt coinGap{50, 100};
    // Shared placement records: copies of an event hold the same records.
    std::vector<std::shared_ptr<const ObstaclePlacement>> obstacles;
    std::vector<std::shared_ptr<const FixedObstaclePlacement>> fixedObstacles;

    // Every member but isTutorial; the ranged values and star ratings as deep copies, the
    // obstacle lists as new lists of the same records. Absent star conditions of this event
    // are first filled with default ones, so the source and the copy rate alike.
    DailyEvent DeepCopy() const;
    // Fills this event from a race maker and one of its difficulties (the developer switch
    // that races made-up events). The world and the obstacle set are picked with the
    // platform's unseeded source; a ranged track length is one RNG draw.
    void CreateFromRaceMaker(const RaceMakerData& maker, EventDifficulty difficulty);
    int CarCount() const { return rivalCount + opponentCount + 1; }
    // For each non-checkpoint placement in order: draw its amount and add the type that many times.
    std::vector<ObstacleType> GetObstacleList() const;
    std::vector<ObstacleType> GetCheckpointList() const;
    // The text of the three-star condition: "FINISH FIRST!", "FINISH 2nd", "FINISH UNDER 01:35:00", ...
    std::string GetGoalText() const;

    void Read(engine::AssetReader& r);
};

} // namespace Korvella::Core
