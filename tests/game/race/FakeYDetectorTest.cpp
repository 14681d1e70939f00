// Fake height: floors from overlapped volumes, jumps off a rising floor, the landing bounce,
// and water.
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "game/race/FakeYDetector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Korvella::Core {
namespace {

constexpr float dt = 0.02f;

// Makes a new car on each call; every test declares its World first.
FakeYDetector& Detector() { return engine::GameObject::Create("Car").AddComponent<FakeYDetector>(); }

TEST(FakeYDetector, EachOverlappedVolumeRaisesTheFloorToTheCountToTheOneAndAHalf) {
    engine::testing::World world;
    auto& fy = Detector();
    // Floor n is n to the power 1.5: two volumes give 2.828, three 5.196, four 8.
    const float floors[] = {1, 2.8284271f, 5.1961524f, 8, 11.18034f};
    for (float floor : floors) {
        fy.VolumeEntered(false);
        EXPECT_NEAR(fy.actualFloorLevel, floor, 1e-4);
    }
    // Leaving one of the five volumes brings the floor back to 8, and leaving the last brings it
    // to 0.
    for (int i = 4; i >= 0; --i) {
        fy.VolumeLeft(false);
        EXPECT_NEAR(fy.actualFloorLevel, std::pow(float(i), 1.5f), 1e-4);
    }
}

TEST(FakeYDetector, AStandingCarStaysOnTheRampsFootAndAFastOneIsThrownUp) {
    engine::testing::World world;
    auto& standing = Detector();
    standing.VolumeEntered(false);
    // The volume raises actualFloorLevel to 1, yet at speed 0 floorLevel, the one the car stands
    // on, does not follow it in a second of steps.
    for (int i = 0; i < 50; ++i) standing.Step(dt, 0);
    EXPECT_EQ(standing.floorLevel, 0);
    EXPECT_FALSE(standing.inAir);

    auto& fast = Detector();
    fast.VolumeEntered(false);
    fast.VolumeEntered(false);
    // One step at speed 30 while the floor is 2.83 starts the rise before both volumes are left.
    fast.Step(dt, 30);
    fast.VolumeLeft(false);
    fast.VolumeLeft(false);   // off the end of the ramp
    float highest = 0;
    bool flew = false;
    // 200 steps are 4 seconds, long enough for the jump and the landing that the last check wants.
    for (int i = 0; i < 200; ++i) {
        fast.Step(dt, 30);
        highest = std::max(highest, fast.airLevel);
        flew = flew || fast.visualInAir;
        // At most one step of rising speed above the ceiling (the speed before gravity took its share).
        EXPECT_LE(fast.airLevel, fast.maxJumpHeight + std::fabs(fast.airSpeed - dt * fast.gravity) + 1e-4);
    }
    EXPECT_TRUE(flew);
    EXPECT_GT(highest, 0.1f);
    EXPECT_FALSE(fast.inAir);   // down again
}

TEST(FakeYDetector, AHardLandingBouncesOnceAtHalfTheSpeed) {
    struct Case {
        float airSpeed;
        bool bounces;
    };
    // The two speeds lie on either side of what makes a bounce.
    for (auto c : {Case{-0.7f, true}, Case{-0.5f, false}}) {
        SCOPED_TRACE(c.airSpeed);
        engine::testing::World world;
        auto& fy = Detector();
        fy.airLevel = 0.5f;
        fy.inAir = true;
        fy.airSpeed = c.airSpeed;
        fy.Step(dt, 0);
        EXPECT_EQ(fy.bounceElapsedTime > 0, c.bounces);
        if (c.bounces) {
            // For -0.7 this is 0.35 plus one full step of gravity: gravity's share in that step is
            // not halved with the speed.
            EXPECT_NEAR(fy.airSpeed, -c.airSpeed * 0.5f + dt * fy.gravity, 1e-5);
            EXPECT_TRUE(fy.inAir);
            EXPECT_FALSE(fy.visualInAir);   // a bounce is not a jump
        }
    }
}

TEST(FakeYDetector, WaterIsEnteredOnTheGroundOnlyAndLeftOnce) {
    engine::testing::World world;
    auto& fy = Detector();
    std::vector<bool> events;
    auto token = fy.OnEnterWater.Add([&](bool in) { events.push_back(in); });
    fy.inAir = true;
    fy.VolumeEntered(true);   // flying over it
    EXPECT_FALSE(fy.inWater);
    fy.inAir = false;
    fy.VolumeEntered(true);
    fy.VolumeEntered(true);
    fy.VolumeLeft(true);
    fy.VolumeLeft(true);
    // The two entries on the ground give one true and the two exits one false; the entry in the
    // air gives nothing.
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_EQ(fy.floorLevelCount, 0);   // water is no floor
}

} // namespace
} // namespace Korvella::Core
