#pragma once
// The player's combo chain. Time in the air, drifting, running at bonus speed, smashing
// obstacles and ramming cars each score; every scoring event after the first raises the
// chain's multiplier by a tenth, and the chain closes 2.5 s after the last activity with its
// score times its multiplier. The total only feeds the chain display: it is neither saved nor
// paid.
#include "engine/core/Event.h"
#include "game/race/xp/XPType.h"

#include <string>

namespace Korvella::Core {

class Car;

class XPCalculator {
public:
    explicit XPCalculator(Car& owner) : car(&owner) {}

    Car* car;   // the owner, whose flags are read
    float airTime = 0, driftTime = 0, destructionTime = 0, aggressionTime = 0, speedTime = 0;
    float chainTime = 0;
    float chanOpenTime = 2.5f;   // how long the chain holds after any activity
    engine::Event<int> OnChainClose;              // the chain's total
    engine::Event<XPType, int> OnScoreAdded;      // each scoring event with its points
    bool chainOpen = false;   // the chain clock was running at the start of the last step
    int destructionPoints = 0, aggressionPoints = 0;
    int driftScore = 100;
    float driftThreshold = 1, driftResetTime = -0.5f;
    int speedScore = 100;
    float speedThreshold = 1, speedResetTime = -1;
    int airScore = 100;
    float airThreshold = 0.8f;
    int score = 0;
    int multiplier = 0;   // scoring events in the chain

    // One scoring step over the frame's scaled time.
    void Calculate(float dt);
    // Hits less than 0.2 s apart score as one event with their points summed.
    void AddDestruction(int points);
    void AddAggression(int points);
    void AddScore(XPType type, int points);
    void EndChain();

    int GetPoints() const { return score; }
    // 1.0 after the first event, 1.1 after the second, with no upper bound.
    float GetMultiplier() const { return float(multiplier - 1) * 0.1f + 1; }
    std::string GetMultiplierString() const;
    void ClearBonuses() {}

private:
    void ScoringEvent(XPType type, int points);
};

} // namespace Korvella::Core
