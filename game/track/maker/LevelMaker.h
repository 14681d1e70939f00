#pragma once
// The earlier, simpler road generator, kept as a prototype: a chain of points with a varying
// heading, width and road position, drawn by its LevelRenderer in mesh chunks with colliders.
// No part of the game calls it; the "Level Maker" developer scene runs it.
#include "game/core/util/RangedFloat.h"
#include "game/track/maker/RoadPoint.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace Korvella::Core {

class LevelRenderer;

class LevelMaker : public engine::Behaviour {
public:
    static inline engine::Ref<LevelMaker> instance;
    static inline bool generated = false;
    static constexpr int kMaxPoints = 100000;   // a road longer than this stops there

    engine::Ref<LevelRenderer> levelRenderer;
    int32_t seed = 0;
    float trackAngle = 0;
    bool useRandomSeed = false;
    RangedFloat roadLength, sectionLength, roadThickness, roadThicknessChange, mainRoadThickness, mainRoadThicknessChange,
        roadCenter, roadCenterChange;
    float maxAngleChange = 20;
    bool drawGizmos = false;
    float maxMoveAmount = 0.5f;
    int32_t startSize = 10, endSize = 10;
    int32_t trackWidth = 10;   // editor display only
    std::vector<engine::Color> colors{{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};   // editor display only

    std::vector<RoadPoint> roadPoints;
    std::vector<float> roadThicknessPoints;

    // Draws the road from RNG, seeded first.
    void Generate();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool enabledBefore_ = false;
};

} // namespace Korvella::Core
