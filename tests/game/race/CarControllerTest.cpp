// The player's thumb as the car sees it: power while held, steering from sideways travel,
// double taps, and the steering limit that the start of the touch follows.
#include "RaceFixture.h"

#include "engine/core/Time.h"
#include "game/race/CarController.h"
#include "game/race/input/TouchPlate.h"

namespace Korvella::Core::testing {
namespace {

class CarControllerTest : public RaceTest {
protected:
    CarControllerTest() {
        plate = &engine::GameObject::Create("Touch Plate").AddComponent<TouchPlate>();
        car = &MakeCar(true, {0, 10});
        controller = car->carController.lock();
        world.Frame();   // the controller starts and listens to the plate
    }
    void Down(glm::vec2 at) {
        engine::PointerEventData e;
        e.position = at;
        plate->OnPointerDown(e);
    }
    void Drag(glm::vec2 to) {
        engine::PointerEventData e;
        e.position = to;
        plate->OnDrag(e);
        world.Frame();
    }
    void Up() {
        engine::PointerEventData e;
        plate->OnPointerUp(e);
    }

    TouchPlate* plate = nullptr;
    Car* car = nullptr;
    CarController* controller = nullptr;
};

TEST_F(CarControllerTest, ATouchPowersTheCarAndSlidingRightTurnsItClockwise) {
    Down({100, 100});
    EXPECT_TRUE(controller->powerOn);
    EXPECT_TRUE(GameVars::playerStartedRace);   // the first touch starts the player's race
    Drag({200, 100});
    EXPECT_NEAR(controller->angle, -10, 1e-4);   // 100 px at 0.1 degrees a pixel
    glm::vec2 aim = controller->aimPoint - car->transform().position2D();
    EXPECT_NEAR(glm::length(aim), controller->lookAheadAmount, 1e-4);
    EXPECT_GT(aim.x, 0);
    Up();
    EXPECT_FALSE(controller->powerOn);
    world.Frame();
    EXPECT_NEAR(controller->angle, -10, 1e-4);   // kept until the car turns it back
}

TEST_F(CarControllerTest, PastTheLimitTheAngleFreezesAndDraggingBackTurnsAtOnce) {
    controller->roadStress = controller->lerpedRoadStress = 1;   // straight road: 45 degrees
    Down({0, 100});
    for (float x = 100; x <= 500; x += 100) Drag({x, 100});   // 50 degrees: past the limit
    EXPECT_NEAR(controller->angle, -50, 1e-4);
    Drag({600, 100});
    Drag({700, 100});
    EXPECT_NEAR(controller->angle, -50, 1e-4);   // further dragging does nothing
    Drag({650, 100});
    // Dragging back turns at once; the start of the touch followed the thumb three times.
    EXPECT_NEAR(controller->angle, -(650 - 300) * 0.1f, 1e-4);
}

TEST_F(CarControllerTest, TwoTouchesWithinAThirdOfASecondAreADoubleTap) {
    struct Case {
        double apart;
        bool doubleTap;
    };
    for (auto c : {Case{0.25, true}, Case{0.35, false}}) {
        SCOPED_TRACE(c.apart);
        int doubles = 0;
        auto token = controller->OnDoubleTap.Add([&] { ++doubles; });
        world.RunFor(1);
        Down({10, 10});
        Up();
        world.RunFor(c.apart, 0.01f);
        Down({10, 10});
        Up();
        EXPECT_EQ(doubles, c.doubleTap ? 1 : 0);
    }
}

TEST_F(CarControllerTest, TheTouchHistoryKeepsTheLastTenPhysicsSteps) {
    Down({0, 0});
    for (int i = 1; i <= 20; ++i) Drag({float(i), 0});
    EXPECT_LE(controller->touchList.size(), 10u);
    EXPECT_GT(controller->TouchDifference().x, 0);
    Up();
    EXPECT_EQ(controller->TouchDifference(), glm::vec2(0));
}

} // namespace
} // namespace Korvella::Core::testing
