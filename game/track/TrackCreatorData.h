#pragma once
// Generation tuning of one world: constants, colour themes and decoration rules
// (assets/TrackCreators/...). A race event points at one.
#include "game/core/data/Location.h"
#include "game/core/pools/PooledObjectData.h"
#include "game/core/util/RangedFloat.h"
#include "game/track/PlaceableObstacle.h"
#include "game/track/TrackObjectList.h"
#include "game/track/TrackPooledObjectData.h"
#include "game/track/TrackThemePos.h"
#include "game/track/WorldId.h"

#include "engine/core/Assets.h"

#include <vector>

namespace Korvella::Core {

struct TrackCreatorData {
    WorldId worldID = WorldId::Desert;         // whose obstacle templates are asked for
    Location location = Location::Desert;      // shown on the map's level details
    int autoDrivePowerLookAhead = 20;          // points ahead compared for powerOn
    float autoDrivePowerOnDot = 0.6f;          // powerOn when the direction dot exceeds it
    int raceLineLookAhead = 20;                // half-window (points) of the race-line mean
    RangedFloat stepSize{2, 7};                // authored; generation uses the event's step size
    RangedFloat roadSegmentSize{0.5f, 0.8f};   // path distance between road points; its maximum converts distances to counts
    float randomMoveAmountMultiplier = 0.171f; // scale of the backward jitter of the road lines
    int trackSmoothingCount = 10;              // window of the forward mean over road points
    std::vector<PooledObjectData> pools;
    float bollardChangeAmount = 0.02f;         // per-sample change limit of the bollard fractions
    int averageLookAheadPoints = 10;           // half-window (samples) of the track band's centre mean
    float averageLookAheadDistance = 0.5f;     // path distance between those samples
    float lookaheadDistance = 3;               // authored; nothing in the generation depends on it
    std::vector<TrackThemePos> lightThemes, darkThemes;
    float stressLookAhead = 15;                // path distance over which stress compares directions
    float stressRewind = 10;                   // distance by which stress values are moved back
    float maxStressDistance = 2;               // deviation that counts as full stress; 0 turns it off
    float straightnessMinDot = 0.98f;          // authored; generation uses fixed constants
    float straightnessAddPerStep = 0.01f;
    float straightnessRemovePerStep = 0.1f;
    engine::AssetRef<TrackObjectList> trackObjectList;
    std::vector<TrackPooledObjectData> objectList;
    std::vector<engine::AssetRef<PlaceableObstacle>> obstacles;   // authored; templates come from the game data

    void MovePoolOver() {}

    void Read(engine::AssetReader& r);
};

} // namespace Korvella::Core
