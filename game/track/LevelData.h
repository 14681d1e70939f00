#pragma once
// Road geometry of a level (assets/Levels/...). A race event points at one.
#include "game/core/util/RangedFloat.h"
#include "game/track/GameMode.h"

#include "engine/core/Assets.h"

namespace Korvella::Core {

struct LevelData {
    GameMode gameMode = GameMode::OnBoarding;
    bool doTrackObjects = true;
    float trackWidth = 500;               // lateral mapping of the race manager
    float startTrackTrackLength = 120;    // straight before the first turn
    float endTrackTrackLength = 200;      // straight after the last turn
    float startingLineStartAt = 100;      // y of the starting line
    RangedFloat innerStepSize{50, 100};   // each of the two segments after a turn
    float roadThicknessChange = 0.8f;     // per-sample change limit of the road width
    RangedFloat sideRoadThickness{1, 2};  // road-edge band: starts at its maximum, clamped to its range
    RangedFloat edgeRoadThickness{0.2f, 1};   // road-end band, likewise; nothing is drawn from either
    float sideRoadThicknessChange = 0.4f;
    float edgeRoadThicknessChange = 0.4f;
    float worldEdgeSize = 70;             // scenery strip on each side
    float tarmacChangeAmount = 0.02f;     // bound of a per-sample draw whose result is not used
    float tarmacThicknessChange = 0.02f;  // per-sample change limit of the track band's half-width
    RangedFloat tarmacThickness{2, 4};    // half-width of the track band

    // Copies every field of another level; the ranged values as deep copies.
    void Duplicate(const LevelData& other);

    void Read(engine::AssetReader& r);
};

} // namespace Korvella::Core
