/*
 * Turns the car's state flags and reported hits into scoring events that share one score, one
 * multiplier and one chain clock. In each step Calculate advances the timers of the current
 * activities, scores those that reach their threshold and refills the clock, then counts it down.
 * When the clock runs out, EndChain clears the chain and raises its total.
 */
#include "game/race/xp/XPCalculator.h"

#include "game/race/Car.h"

#include <cmath>
#include <cstdio>

namespace Korvella::Core {

void XPCalculator::ScoringEvent(XPType type, int points) {
    score += points;
    multiplier += 1;
    OnScoreAdded.Invoke(type, points);
}

void XPCalculator::AddScore(XPType type, int points) {
    ScoringEvent(type, points);
    chainTime = chanOpenTime;
}

void XPCalculator::AddDestruction(int points) {
    destructionPoints += points;
    destructionTime = 0.2f;
}

void XPCalculator::AddAggression(int points) {
    aggressionPoints += points;
    aggressionTime = 0.2f;
}

void XPCalculator::Calculate(float dt) {
    if (car->isDrifting && !car->inDamageTime()) {
        driftTime += dt;
        if (driftTime >= driftThreshold) {
            // The reset value is -0.5, so after the first event at 1 s of drifting the next needs
            // 1.5 s more. Stopping a drift does not clear the timer, so short drifts within one
            // chain add up.
            driftTime = driftResetTime;
            ScoringEvent(XPType::Drift, driftScore);
        }
        chainTime = chanOpenTime;
    }
    if (car->atBonusSpeed) {
        speedTime += dt;
        if (speedTime >= speedThreshold) {
            speedTime = speedResetTime;
            ScoringEvent(XPType::Speed, speedScore);
        }
        chainTime = chanOpenTime;
    }
    if (car->inAir) {
        airTime += dt;
        if (airTime > airThreshold) {
            airTime = 0;
            ScoringEvent(XPType::Air, airScore);
        }
        chainTime = chanOpenTime;
    }
    auto pending = [&](float& time, int& points, XPType type) {
        if (time <= 0) return;
        time -= dt;
        if (time <= 0) {
            time = 0;
            ScoringEvent(type, points);
            points = 0;
        }
        chainTime = chanOpenTime;
    };
    pending(destructionTime, destructionPoints, XPType::Destruction);
    pending(aggressionTime, aggressionPoints, XPType::Aggression);

    // Comparing the clock before and after the subtraction closes the chain only in the step that
    // crosses zero; later idle steps start at or below zero and do nothing.
    const float c = chainTime;
    chainOpen = c > 0;
    chainTime = c - dt;
    if (c > 0 && c - dt <= 0) EndChain();
}

void XPCalculator::EndChain() {
    // Three events worth 300 points give a factor of 1.2 and a total of 360. A chain kept open
    // without a scoring event totals 0.
    const float factor = float(multiplier - 1) * 0.1f + 1;
    const float product = std::nearbyint(float(score) * factor);   // half to even
    // Converting a float outside int's range is undefined, so larger products become the highest
    // int.
    const int total = product < 2147483520.0f ? int(product) : 2147483647;   // a chain held for hours
    score = 0;
    multiplier = 0;
    chainOpen = false;
    airTime = driftTime = destructionTime = aggressionTime = speedTime = 0;
    OnChainClose.Invoke(total);
}

std::string XPCalculator::GetMultiplierString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(GetMultiplier()));
    return text;
}

} // namespace Korvella::Core
