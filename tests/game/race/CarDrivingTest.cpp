// The car's physics step: the speed caps of every role and surface, the computer cars'
// catch-up, grip, throttle, nitro and the finish.
#include "RaceFixture.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/MasterManager.h"
#include "game/race/CarController.h"
#include "game/race/FakeYDetector.h"
#include "game/race/TyreSkid.h"

#include <cmath>

namespace Korvella::Core::testing {
namespace {

// Tests the car's physics by writing its state directly, calling Step with this fixed step of 20
// ms and reading back the speed, flags or drag. Moving gives a car plain stats, tarmac and a speed
// up the road, and each test then changes only what it is about. Step works on these values only
// while the race is active, which the driving fixture switches on for its tests. Loops over cases
// make a new car for each row and destroy it before the next. The path test at the end uses
// FrameUpdate instead and moves the car by writing its position.
constexpr float dt = 0.02f;

class CarDrivingTest : public RaceTest {
protected:
    CarDrivingTest() { manager->raceActive = true; }

    // A car of plain stats, moving up the road at `speed`.
    Car& Moving(Car& car, float speed) {
        // The car holds a pointer to the fixture's stats, so all cars of a test share one set.
        car.myStats = &stats;
        car.mySurface = Surface::Tarmac;
        car.rb->SetVelocity({0, speed});
        // The car has a velocity of its own beside the body's; both are set so that they agree
        // when the first step begins.
        car.velocity = {0, speed};
        return car;
    }
    static float Speed(const Car& car) { return glm::length(car.rb->velocity()); }

    CarStats stats;   // every multiplier 1
};

TEST_F(CarDrivingTest, SpeedCapsByRoleSurfaceAndPlace) {
    struct Case {
        const char* what;
        bool player;
        void (*set)(Car&);
        float factor;   // of maxSpeed (12) x speedLevel
    };
    const float nitro = MasterManager::GameData().GetNitroSpeed(0);
    // Opponents ahead of the player are held back by distance: nothing at 10, 15 % at 30, and 30 %
    // at 50, which does not grow by 90. At 30 ahead that makes 12 x 0.95 x 0.85 = 9.69 before the
    // speed level. The rival 1 behind gets (12 + 1) x 1.02 = 13.26.
    const Case cases[] = {
        {"the player on tarmac", true, [](Car&) {}, 1},
        {"the player on the road", true, [](Car& c) { c.mySurface = Surface::Road; }, 0.8f},
        {"the player on the road's edge", true, [](Car& c) { c.mySurface = Surface::RoadEdge; }, 0.65f},
        {"the player off the road", true, [](Car& c) { c.mySurface = Surface::RoadEnd; }, 0.65f},
        {"the player on the dirt track", true, [](Car& c) { c.mySurface = Surface::Track; }, 0.95f},
        {"the player in the tutorial", true, [](Car&) { GameVars::tutorialLevel = 0; }, 0.6f},
        {"the player under nitro", true, [](Car& c) { c.nitroToggle = true; }, nitro},
        {"an opponent level with the player", false, [](Car& c) { c.isOpponent = true; }, 0.95f},
        {"an opponent 10 ahead", false, [](Car& c) { c.isOpponent = true, c.distanceFromPlayer = 10; }, 0.95f},
        {"an opponent 30 ahead", false, [](Car& c) { c.isOpponent = true, c.distanceFromPlayer = 30; }, 0.95f * 0.85f},
        {"an opponent 50 ahead", false, [](Car& c) { c.isOpponent = true, c.distanceFromPlayer = 50; }, 0.95f * 0.7f},
        {"an opponent 90 ahead", false, [](Car& c) { c.isOpponent = true, c.distanceFromPlayer = 90; }, 0.95f * 0.7f},
        {"a drone", false, [](Car& c) { c.isDrone = true, c.droneSpeedMultiplier = 0.5f; }, 0.5f},
        // Catch-up of 1 (1 behind, place 0), then 2 % more for a rival behind the player.
        {"a rival 1 behind", false, [](Car& c) { c.isRival = true, c.distanceFromPlayer = -1; }, 13.0f / 12 * 1.02f},
        {"the player recovering from a hit: its rivals surge", false,
         [](Car& c) { c.isRival = true, GameVars::playerSlowDown = 0.1f; }, (12 + 2) / 12.0f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // These globals outlive a case, so they are put back before each one; otherwise the
        // tutorial's 0.6 would slow every case after it.
        GameVars::tutorialLevel = -1;
        GameVars::playerSlowDown = 0;
        // A start at 100 is far above every cap in the table, so the speed left after one step is
        // the cap itself.
        Car& car = Moving(MakeCar(c.player), 100);
        car.mySurface = Surface::Tarmac;
        c.set(car);
        car.Step(dt);
        EXPECT_NEAR(Speed(car), 12 * c.factor * car.speedLevel, 1e-3);
        engine::GameObject::DestroyImmediate(&car.gameObject());
    }
}

TEST_F(CarDrivingTest, ATakeDownSpinHasNoSpeedCap) {
    // 40 is more than three times the maximum speed of 12, so an ordinary cap would show clearly.
    Car& car = Moving(MakeCar(false), 40);
    car.inTakeDown = true;
    car.spinTime = 1;
    car.Step(dt);
    EXPECT_NEAR(Speed(car), 40, 1e-3);
}

TEST_F(CarDrivingTest, RubberBandingGrowsWithTheGapBehindThePlayer) {
    // Place 3 with a gap of 2 per place: nothing until 6 behind, the full 5 from 11 behind.
    struct Case {
        float distanceFromPlayer, rubberBanding;
    };
    // A negative distance means behind the player. The catch-up is the distance behind less place
    // x gap, held between 0 and 5: at 8.5 behind, 8.5 - 3 x 2 = 2.5. Level with the player or
    // ahead, it is 0.
    const Case cases[] = {{5, 0}, {0, 0}, {-6, 0}, {-7, 1}, {-8.5f, 2.5f}, {-11, 5}, {-30, 5}};
    for (bool rival : {true, false}) {
        for (auto& c : cases) {
            SCOPED_TRACE(std::string(rival ? "rival " : "opponent ") + std::to_string(c.distanceFromPlayer));
            Car& car = Moving(MakeCar(false), 5);
            car.isRival = rival;
            car.isOpponent = !rival;
            car.desiredPos = 3;
            // The gap can be authored as a range to draw from, so it is fixed here to make the
            // expected values exact.
            car.rubberBandingGap = 2;
            car.distanceFromPlayer = c.distanceFromPlayer;
            car.Step(dt);
            EXPECT_NEAR(car.rubberBanding, c.rubberBanding, 1e-4);
            engine::GameObject::DestroyImmediate(&car.gameObject());
        }
    }
    // Drones never catch up.
    Car& drone = Moving(MakeCar(false), 5);
    // Place and distance would earn a rival the full 5, so the zero comes from the drone's role
    // alone.
    drone.isDrone = true;
    drone.desiredPos = 3;
    drone.distanceFromPlayer = -30;
    drone.Step(dt);
    EXPECT_EQ(drone.rubberBanding, 0);
}

TEST_F(CarDrivingTest, TheAiSpeedBonusFadesAndTurnsNegativeOverTheLastTenth) {
    struct Case {
        float trackT, bonus;   // aiSpeedBonus (2) x (1 - (trackT + 0.1))
    };
    // The bonus is not cut off at zero: at the end of the track 2 x (1 - 1.1) = -0.2, which lowers
    // the opponent's 11.4 to 11.2.
    for (auto c : {Case{0, 1.8f}, Case{0.5f, 0.8f}, Case{0.9f, 0}, Case{1, -0.2f}}) {
        SCOPED_TRACE(c.trackT);
        // A car left at the fixture's default place takes its progress along the track from this
        // road point, so it is written before the step.
        manager->roadPoints[10].trackT = c.trackT;
        Car& car = Moving(MakeCar(false), 100);
        car.isOpponent = true;
        car.Step(dt);
        // The start-of-track factor is 1 (no draw yet); opponents run at 95 %.
        EXPECT_NEAR(Speed(car), (12 * 0.95f + c.bonus) * car.speedLevel, 1e-3);
        engine::GameObject::DestroyImmediate(&car.gameObject());
    }
}

TEST_F(CarDrivingTest, SideGripRampsInBetweenAHeadingDotOfHalfAndThreeQuarters) {
    struct Case {
        float slideDegrees, skidDot;
    };
    // cos(slide) against skidFrom 0.5 and skidTo 0.75.
    const Case cases[] = {{0, 1}, {30, 1}, {45, (0.70710678f - 0.5f) / 0.25f}, {60, 0}, {80, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.slideDegrees);
        Car& car = Moving(MakeCar(false), 0);
        float r = c.slideDegrees * engine::Mathf::Deg2Rad;
        // The car faces up the road, so the sine goes to x and the cosine to y; the heading dot is
        // then the cosine of the slide. At 45 degrees the ramp gives (0.707 - 0.5) / 0.25 = 0.83,
        // and outside its ends it is held at 0 or 1. A speed of 3 stays below every cap.
        car.rb->SetVelocity({std::sin(r) * 3, std::cos(r) * 3});
        car.Step(dt);
        EXPECT_NEAR(car.skidDot, c.skidDot, 1e-3);
        engine::GameObject::DestroyImmediate(&car.gameObject());
    }
    Car& standing = Moving(MakeCar(false), 0);
    standing.Step(dt);
    // A standing car has no direction of travel to compare with its heading; the dot must come out
    // as 0 and not as a division by zero.
    EXPECT_EQ(standing.headingDot, 0);
    EXPECT_EQ(standing.skidDot, 0);
}

TEST_F(CarDrivingTest, ASlideOnTheGroundDriftsAndASharperOneSkidsTheRearTyres) {
    struct Case {
        float slideDegrees, speed;
        bool inAir, drifting, skidding;
    };
    // Heading dots: cos 15 = 0.966, cos 22 = 0.927, cos 30 = 0.866.
    const Case cases[] = {{0, 10, false, false, false},  {15, 10, false, false, false}, {22, 10, false, true, false},
                          {30, 10, false, true, true},   {30, 4, false, false, false},  {30, 10, true, false, false}};
    // The rows bracket the limits: drifting begins between dots of 0.966 and 0.927, skidding
    // between 0.927 and 0.866. The same 30 degrees does neither at a speed of 4 or in the air.
    for (auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.slideDegrees << " degrees at " << c.speed << (c.inAir ? " in the air" : ""));
        Car& car = Moving(MakeCar(false), 0);
        float r = c.slideDegrees * engine::Mathf::Deg2Rad;
        car.rb->SetVelocity({std::sin(r) * c.speed, std::cos(r) * c.speed});
        if (c.inAir) car.fakeYDetector->visualInAir = true;
        car.Step(dt);
        EXPECT_EQ(car.isDrifting, c.drifting);
        EXPECT_EQ(car.isSkidding, c.skidding);
        // Checked first because the loop below would pass without testing anything if the list
        // were empty.
        ASSERT_EQ(car.tyreSkids.size(), 2u);
        for (auto& tyre : car.tyreSkids) EXPECT_EQ(tyre->isSkidding, c.skidding);
        engine::GameObject::DestroyImmediate(&car.gameObject());
    }
}

TEST_F(CarDrivingTest, AStraightenedCarStopsSkidding) {
    Car& car = Moving(MakeCar(false), 0);
    // The length is 10, so this is the same slide as the skidding row of the test above.
    car.rb->SetVelocity({5, 8.66f});   // 30 degrees off its heading
    car.Step(dt);
    ASSERT_TRUE(car.isSkidding);
    // The same car goes on, so the next step has to clear flags that are already set, on the car
    // and on its tyres.
    car.rb->SetVelocity({0, 10});
    car.Step(dt);
    EXPECT_FALSE(car.isSkidding);
    EXPECT_FALSE(car.isDrifting);
    for (auto& tyre : car.tyreSkids) EXPECT_FALSE(tyre->isSkidding);
}

TEST_F(CarDrivingTest, ReleasingTheThumbKeepsThePowerForHalfASecondThenTheCarCoasts) {
    Car& car = Moving(MakeCar(true), 5);
    auto* controller = car.carController.lock();
    controller->powerOn = true;
    car.Step(dt);
    EXPECT_EQ(car.v, 1);
    // The drag depends on the throttle: one value under power, another when coasting.
    EXPECT_FLOAT_EQ(car.rb->drag(), car.carDrivingSettings->engineDrag);
    controller->powerOn = false;
    for (int i = 0; i < 24; ++i) car.Step(dt);   // 0.48 s
    EXPECT_EQ(car.v, 1);
    // The 25th step lands on 0.5 s, where float rounding could decide either way, so nothing is
    // checked until the 26th, at 0.52 s.
    car.Step(dt);
    car.Step(dt);   // past 0.5 s
    EXPECT_EQ(car.v, 0);
    EXPECT_FLOAT_EQ(car.rb->drag(), car.carDrivingSettings->drag);
}

TEST_F(CarDrivingTest, TheNitroTankFillsPastFullAndEmptiesWhileTheButtonIsHeld) {
    Car& car = Moving(MakeCar(true), 5);
    car.nitroCharge = 1;
    for (int i = 0; i < 50; ++i) car.Step(dt);
    // 50 steps make one second, which adds 1 / nitroChargeTime. Starting from 1 shows that a full
    // tank is not the ceiling.
    EXPECT_NEAR(car.nitroCharge, 1 + 1 / car.nitroChargeTime, 1e-4);
    EXPECT_FALSE(car.nitroOn);
    car.SetNitro(true);
    car.Step(dt);
    EXPECT_TRUE(car.nitroOn);
    // The step with the button held only drains the tank; no refill is added to it.
    EXPECT_NEAR(car.nitroCharge, 1 + 1 / car.nitroChargeTime - dt / car.nitroDuration, 1e-4);
}

TEST_F(CarDrivingTest, ADeadCarStopsSteeringAndSlowsWithDragTwo) {
    Car& car = Moving(MakeCar(false), 5);
    car.health = 0;
    car.transform().SetAngle(10);
    // The transform and the body each hold a rotation, and both start at 10 so that neither pulls
    // the other away.
    car.rb->SetRotation(10);
    // A car that still steered would turn toward this point, so a rotation that stays at 10 shows
    // the steering is off.
    car.lookAheadPoint = {-20, 10};   // far to the left
    car.Step(dt);
    EXPECT_FLOAT_EQ(car.rb->drag(), 2);
    EXPECT_EQ(car.v, 0);
    // Only the clamp to the road's eased rotation moves it.
    EXPECT_NEAR(car.rb->rotation(), 10, 1e-3);
}

TEST_F(CarDrivingTest, BeforeTheStartNothingMovesTheCars) {
    manager->raceActive = false;
    Car& car = Moving(MakeCar(false), 100);
    // 100 is far above the cap, so keeping it means the step applied neither the cap nor any
    // slowing.
    car.Step(dt);
    EXPECT_NEAR(Speed(car), 100, 1e-3);
}

TEST_F(CarDrivingTest, ThePlayerDrivesItselfAfterTheFinishAndStopsCollidingOnce) {
    Car& car = Moving(MakeCar(true), 5);
    car.finished = true;
    car.racePosition = 1;
    std::vector<NitroCharge> earned;
    auto token = car.OnNitroChargeAdded.Add([&](NitroCharge c) { earned.push_back(c); });
    car.Step(dt);
    // The second step finds the car already marked as finished. Without that mark the charge for
    // first place would be earned twice, and the list below would hold two entries.
    car.Step(dt);
    EXPECT_TRUE(car.autoDrive);
    EXPECT_TRUE(car.markedAsFinished);
    EXPECT_TRUE(car.bodyCollider->isTrigger());
    EXPECT_EQ(earned, std::vector<NitroCharge>{NitroCharge::FinishFirst});
}

} // namespace
} // namespace Korvella::Core::testing

namespace Korvella::Core::testing {
namespace {

// Has a fixture of its own, so the race is not switched on here as it is for the driving tests.
class CarPathTest : public RaceTest {};

TEST_F(CarPathTest, TheCoDriverIsWarnedOncePerCornerOnEnteringItsRadius) {
    Car& car = MakeCar(true, {0, 0});
    // The points lie on a straight line, so a corner is warned of by its place in the path and not
    // because the road bends. Five points give three warnings, numbered from 0.
    car.pathList = {{0, 0}, {0, 40}, {0, 80}, {0, 120}, {0, 160}};
    car.currentPathDistance = 100;
    std::vector<int> warnings;
    auto token = car.OnTurnWarning.Add([&](int corner) { warnings.push_back(corner); });
    // Steps of 1 keep the car inside a corner's radius for many frames, which is what puts the
    // single warning to the test. The run goes 10 beyond the last point so that the car also
    // leaves the path.
    for (float y = 0; y <= 170; y += 1) {
        car.position = {0, y, 0};
        car.FrameUpdate(0.02f);
    }
    EXPECT_EQ(warnings, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(car.inPath);
}

} // namespace
} // namespace Korvella::Core::testing
