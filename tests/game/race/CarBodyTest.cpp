// The drawn car: the model's sprites and wheels, the lean under a change of speed, the lift and
// the sun's shadow, the spin and the dead tint.
#include "game/race/CarBody.h"

#include "RaceFixture.h"

#include "engine/core/Assets.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/util/Ulvo.h"

#include <functional>

namespace Korvella::Core::testing {
namespace {

class CarBodyTest : public RaceTest {
protected:
    CarBody& BodyOf(Car& car) {
        auto* body = car.carBody.lock();
        EXPECT_NE(body, nullptr);
        return *body;
    }
    static glm::vec2 XY(const engine::Ref<engine::Transform>& t) { return glm::vec2(t->localPosition); }
    static constexpr float kFrame = 1.0f / 60;
};

TEST_F(CarBodyTest, AModelDressesTheCarWithItsSpritesWheelsAndCollider) {
    Car& car = MakeCar(false);
    CarBody& body = BodyOf(car);
    auto model = std::make_shared<CarBodyData>(*engine::Assets::Load<CarBodyData>("Cars/Comet"));
    model->rearLeft = model->rearRight = false;
    model->colliderSize = {0.8f, 1.5f};
    car.SetModel(*model);

    ASSERT_NE(body.bodyRenderer->sprite, nullptr);
    ASSERT_NE(body.windowRenderer->sprite, nullptr);
    EXPECT_EQ(body.bodyRenderer->sprite->name, "Comet_body");
    EXPECT_EQ(body.shadowRenderer->sprite, body.bodyRenderer->sprite);
    EXPECT_EQ(body.windowRenderer->sprite->name, "Comet_window");
    EXPECT_GT(body.GetBodySize().y, 1);
    EXPECT_GT(body.GetWindowSize().y, 1);
    EXPECT_EQ(XY(body.frontLeftWheel), glm::vec2(-model->axleWidth, model->frontAxlePos));
    EXPECT_EQ(XY(body.rearRightWheel), glm::vec2(model->axleWidth, model->rearAxlePos));
    EXPECT_TRUE(body.frontLeftWheelSpriteRenderer->enabled());
    EXPECT_FALSE(body.rearLeftWheelSpriteRenderer->enabled());
    EXPECT_FALSE(body.rearRightWheelSpriteRenderer->enabled());
    EXPECT_EQ(body._collider->size(), model->colliderSize);

    // A display car keeps its own collider.
    body._collider->SetSize({1, 1});
    body.inGameCar = false;
    body.SetBody(*model);
    EXPECT_EQ(body._collider->size(), glm::vec2(1, 1));
}

TEST_F(CarBodyTest, TheBodyLeansAgainstAChangeOfSpeedThenSettlesBack) {
    Car& car = MakeCar(false);
    CarBody& body = BodyOf(car);
    world.Frame();

    // Fewer than two steps held: no lean.
    body.velocityList = {{0, 10}};
    body.SetPositions(kFrame);
    EXPECT_EQ(XY(body._bodyTransform), glm::vec2(0, 0));

    // Braking hard up the screen: the body swings forward, never past half the lean's cap, and
    // the window swings half as far again.
    body.velocityList = {{0, 20}, {0, 0}};
    float last = 0;
    for (int i = 0; i < 30; ++i) {
        body.SetPositions(kFrame);
        glm::vec2 lean = XY(body._bodyTransform);
        EXPECT_NEAR(lean.x, 0, 1e-5f);
        EXPECT_GE(lean.y, last);
        EXPECT_LE(lean.y, 0.375f + 1e-5f);
        EXPECT_NEAR(XY(body._windowTransform).y, 1.5f * lean.y, 1e-5f);
        last = lean.y;
    }
    EXPECT_NEAR(last, 0.375f, 1e-3f);
    EXPECT_NEAR(body._bodyTransform->localPosition.z, body.zAmount, 1e-6f);

    // Steady speed: it settles back, more slowly than it swung out.
    body.velocityList = {{0, 5}, {0, 5}};
    body.SetPositions(kFrame);
    float settled = XY(body._bodyTransform).y;
    EXPECT_GT(settled, 0.375f * 0.5f);
    for (int i = 0; i < 60; ++i) body.SetPositions(kFrame);
    EXPECT_NEAR(XY(body._bodyTransform).y, 0, 1e-3f);
}

TEST_F(CarBodyTest, TheLeanIsTurnedIntoTheCarsOwnFrameAndCutAtThreeQuarters) {
    Car& car = MakeCar(false);
    CarBody& body = BodyOf(car);
    car.transform().SetLocalAngle(90);
    // The change of velocity is read in the car's own frame: for a car turned by 90 degrees,
    // slowing along world +x is a lean toward its own -y.
    body.velocityList = {{10, 0}, {0, 0}};
    for (int i = 0; i < 60; ++i) body.SetPositions(kFrame);
    glm::vec2 lean = XY(body._bodyTransform);
    EXPECT_NEAR(lean.x, 0, 1e-4f);
    EXPECT_NEAR(lean.y, -0.375f, 1e-3f);

    // Falling fast adds the air part; the whole lean stays within 0.75.
    body.airSpeed = 100;
    for (int i = 0; i < 120; ++i) body.SetPositions(kFrame);
    EXPECT_NEAR(glm::length(XY(body._bodyTransform)), 0.75f, 1e-3f);
}

TEST_F(CarBodyTest, TheCarRisesTowardTheCameraWhileItsShadowStaysAwayFromTheSun) {
    Car& car = MakeCar(false);
    CarBody& body = BodyOf(car);
    body.sunAngle = -45;
    car.transform().SetLocalAngle(30);
    body.inAirAmount = 2;
    body.floorLevel = 1;
    body.SetPositions(kFrame);
    EXPECT_NEAR(body._containerTransform->localPosition.z, -2 * body.inAirMultiplier, 1e-6f);
    glm::vec2 expected = Ulvo::GetVector2(-45 - 30, body.shadowMoveAmount) + Ulvo::GetVector2(135, 1 * body.inAirMultiplier);
    glm::vec2 shadow = XY(body._shadowTransform);
    EXPECT_NEAR(shadow.x, expected.x, 1e-5f);
    EXPECT_NEAR(shadow.y, expected.y, 1e-5f);
    EXPECT_EQ(body._shadowTransform->parent(), body._carContainerTransform.get());

    // On the ground with a flat floor, only the sun's offset is left.
    body.inAirAmount = body.floorLevel = 0;
    body.SetPositions(kFrame);
    EXPECT_NEAR(body._containerTransform->localPosition.z, 0, 1e-6f);
    EXPECT_NEAR(glm::length(XY(body._shadowTransform)), body.shadowMoveAmount, 1e-5f);
}

TEST_F(CarBodyTest, SteeringSpinAndDeathShowOnTheStack) {
    Car& car = MakeCar(false);
    CarBody& body = BodyOf(car);
    body.steering = 12;
    body.SetContainerRotation(100);
    body.SetDriftRotation(-10);
    body.SetPositions(kFrame);
    EXPECT_NEAR(body.frontLeftWheel->localAngle(), 12, 1e-4f);
    EXPECT_NEAR(body.frontRightWheel->localAngle(), 12, 1e-4f);
    EXPECT_NEAR(body.rearLeftWheel->localAngle(), 0, 1e-4f);
    EXPECT_NEAR(body.ContainerRotation(), 90, 1e-4f);
    body.SetPositions(kFrame);
    EXPECT_NEAR(body.carRotation, 90, 1e-3f);   // the car's angle plus its spin

    body.SetDead(true);
    EXPECT_EQ(body.bodyRenderer->color, (engine::Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(body.windowRenderer->color, (engine::Color{0.2f, 0.2f, 0.2f, 1}));
    body.SetDead(false);
    EXPECT_EQ(body.bodyRenderer->color, engine::Color::White());
}

TEST_F(CarBodyTest, LayersTurnedFromOutsideBetweenFramesAreSeenAndPutBack) {
    // The same steering, spin and shadow inputs frame after frame; in between, something else
    // turns a layer or moves the shadow's offset. The next frame must still read and set the
    // stack from what the layers hold, not from what it set itself the frame before.
    struct Case {
        const char* what;
        std::function<void(CarBody&)> meddle;
    };
    const Case cases[] = {
        {"front wheel turned", [](CarBody& b) { b.frontLeftWheel->SetLocalAngle(70); }},
        {"front wheel's rotation written whole", [](CarBody& b) { b.frontRightWheel->localRotation = {0, 0, 0, 1}; }},
        {"spin turned", [](CarBody& b) { b._carContainerTransform->SetLocalAngle(45); }},
        {"shadow offset overwritten", [](CarBody& b) { b.shadowFloorPos = {5, 5}; }},
    };
    for (const auto& test : cases) {
        Car& car = MakeCar(false);
        CarBody& body = BodyOf(car);
        body.steering = 12;
        body.SetContainerRotation(20);
        body.floorLevel = 1;
        body.SetPositions(kFrame);
        body.SetPositions(kFrame);
        const float seenBefore = body.carRotation;
        const glm::vec2 floorBefore = body.shadowFloorPos;
        test.meddle(body);
        const float spinNow = body.ContainerRotation();
        body.SetPositions(kFrame);
        EXPECT_NEAR(body.carRotation, car.transform().localAngle() + spinNow, 1e-3f) << test.what;
        if (spinNow == 20) {
            EXPECT_EQ(body.carRotation, seenBefore) << test.what;
        }
        EXPECT_NEAR(body.frontLeftWheel->localAngle(), 12, 1e-4f) << test.what;
        EXPECT_NEAR(body.frontRightWheel->localAngle(), 12, 1e-4f) << test.what;
        EXPECT_NEAR(body.ContainerRotation(), 20, 1e-4f) << test.what;
        EXPECT_EQ(body.shadowFloorPos, floorBefore) << test.what;
    }
}

TEST_F(CarBodyTest, PhysicsStepsFillTheVelocityHistoryAndTheCarHandsOverItsHeight) {
    Car& car = MakeCar(false);
    CarBody& body = BodyOf(car);
    manager->raceActive = true;
    body.inAirAmount = body.airSpeed = 99;
    car.rb->SetVelocity({0, 8});
    world.Frames(40);
    EXPECT_EQ(body.velocityList.size(), CarBody::kVelocitySteps);
    // On the ground: no height and no vertical speed.
    EXPECT_EQ(body.inAirAmount, 0);
    EXPECT_EQ(body.airSpeed, 0);
}

} // namespace
} // namespace Korvella::Core::testing
