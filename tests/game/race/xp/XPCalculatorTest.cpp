// The combo chain as the player's car feeds it each frame: what scores, when the chain closes
// and what it pays.
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "game/race/Car.h"
#include "game/race/xp/XPCalculator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Korvella::Core {
namespace {

class XPCalculatorTest : public ::testing::Test {
protected:
    XPCalculatorTest() {
        scores = xp.OnScoreAdded.Add([this](XPType type, int points) { events.emplace_back(type, points); });
        closes = xp.OnChainClose.Add([this](int total) { totals.push_back(total); });
    }
    // `seconds` of frames of `dt`, with the car in the air (or not).
    void Run(float seconds, float dt, bool inAir) {
        car.inAir = inAir;
        for (float t = 0; t < seconds - dt / 2; t += dt) xp.Calculate(dt);
    }

    Car car;
    XPCalculator xp{car};
    std::vector<std::pair<XPType, int>> events;
    std::vector<int> totals;
    engine::Subscription scores, closes;
};

TEST_F(XPCalculatorTest, AirTimeAddsUpOverJumpsOfOneChainAndMustPassTheThreshold) {
    Run(0.5f, 0.1f, true);
    Run(0.2f, 0.1f, false);
    EXPECT_TRUE(events.empty());
    Run(0.5f, 0.1f, true);   // the second spell takes the gathered time past 0.8 s
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(XPType::Air, 100));

    XPCalculator exact{car};
    car.inAir = true;
    int scored = 0;
    auto token = exact.OnScoreAdded.Add([&](XPType, int) { ++scored; });
    exact.Calculate(0.4f);
    exact.Calculate(0.4f);   // exactly 0.8 s: not past it
    EXPECT_EQ(scored, 0);
}

TEST_F(XPCalculatorTest, EveryEventAfterTheFirstAddsATenthAndTheChainClosesTwoAndAHalfSecondsLater) {
    for (int i = 0; i < 3; ++i) xp.AddScore(XPType::Air, 100);
    EXPECT_EQ(xp.GetPoints(), 300);
    EXPECT_EQ(xp.GetMultiplierString(), "1.2");
    Run(2.4f, 0.1f, false);
    EXPECT_TRUE(totals.empty());
    Run(0.2f, 0.1f, false);
    EXPECT_EQ(totals, std::vector<int>{360});
    EXPECT_EQ(xp.score, 0);
    EXPECT_EQ(xp.multiplier, 0);
    EXPECT_FALSE(xp.chainOpen);
}

TEST_F(XPCalculatorTest, HitsInsideAFifthOfASecondScoreOnceAndDestructionComesBeforeAggression) {
    xp.AddDestruction(10);
    xp.Calculate(0.1f);
    xp.AddDestruction(15);   // restarts the window with the points summed
    xp.AddAggression(40);
    xp.Calculate(0.1f);
    EXPECT_TRUE(events.empty());
    xp.Calculate(0.1f);      // both windows end in this frame
    using E = std::pair<XPType, int>;
    EXPECT_EQ(events, (std::vector<E>{{XPType::Destruction, 25}, {XPType::Aggression, 40}}));
    EXPECT_EQ(xp.destructionPoints, 0);
    EXPECT_EQ(xp.aggressionPoints, 0);
}

TEST_F(XPCalculatorTest, AContinuousDriftScoresAfterOneSecondThenEveryOneAndAHalf) {
    car.isDrifting = true;
    std::vector<int> frames;
    for (int frame = 1; frame <= 36; ++frame) {   // eighths of a second
        size_t before = events.size();
        xp.Calculate(0.125f);
        if (events.size() > before) frames.push_back(frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{8, 20, 32}));
    car.isDrifting = false;
    car.spinTime = 1;   // a spinning car scores no drift
    car.isDrifting = true;
    size_t before = events.size();
    Run(3, 0.1f, false);
    EXPECT_EQ(events.size(), before);
}

TEST_F(XPCalculatorTest, AChainHeldWithoutAScoreClosesWithNothing) {
    Run(0.5f, 0.1f, true);   // a short jump
    Run(3, 0.1f, false);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(totals, std::vector<int>{0});
}

} // namespace
} // namespace Korvella::Core
