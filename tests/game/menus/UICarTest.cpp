// The menu's turning car picture.
#include "game/menus/UICar.h"

#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

namespace Korvella::Core {
namespace {

// Builds one car picture under a canvas for each test. Members are initialised in declaration
// order, so the world stands before canvas creates its object, and it is torn down last.
struct UICarTest : ::testing::Test {
    engine::testing::World world;
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    UICar* car = nullptr;
    CarBodyData model;

    UICarTest() {
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        auto& root = engine::GameObject::Create("UICar", &canvas.transform());
        car = &UICar::Create(root);
        model.bodySprite = "Cars/missing_body";
        model.windowSprite = "Cars/missing_window";
    }
};

TEST_F(UICarTest, WheelsFollowTheAxlesAndTheModelsFlags) {
    model.axleWidth = 0.5f;
    model.frontAxlePos = 0.6f;
    model.rearAxlePos = -0.4f;
    model.frontRight = model.rearRight = false;   // a bike-like model with the left wheels only
    car->SetBody(model);
    // The layout is three times the model's numbers: an axle width of 0.5 gives x = -1.5 on the
    // left and 1.5 on the right, and the axles at 0.6 and -0.4 give y = 1.8 and -1.2.
    EXPECT_FLOAT_EQ(car->_leftFrontWheelRect->anchoredPosition.x, -1.5f);
    EXPECT_FLOAT_EQ(car->_leftFrontWheelRect->anchoredPosition.y, 3 * 0.6f);
    // The right rear wheel is placed although its flag is off: the flag decides whether the image
    // is drawn, not where it sits.
    EXPECT_FLOAT_EQ(car->_rightRearWheelRect->anchoredPosition.x, 1.5f);
    EXPECT_FLOAT_EQ(car->_rightRearWheelRect->anchoredPosition.y, 3 * -0.4f);
    EXPECT_TRUE(car->_leftFrontWheelImage->enabled());
    EXPECT_TRUE(car->_leftRearWheelImage->enabled());
    EXPECT_FALSE(car->_rightFrontWheelImage->enabled());
    EXPECT_FALSE(car->_rightRearWheelImage->enabled());
}

TEST_F(UICarTest, LockedTintLeavesTheShadowAlone) {
    // Copied before locking, so the later comparison is with the untinted value.
    engine::Color shadow = car->shadowImage->color;
    car->SetLocked(true);
    EXPECT_EQ(car->bodyImage->color, car->lockedColor);
    EXPECT_EQ(car->_rightRearWheelImage->color, car->lockedColor);
    EXPECT_EQ(car->shadowImage->color, shadow);
    car->SetLocked(false);
    EXPECT_EQ(car->windowImage->color, engine::Color::White());
}

TEST_F(UICarTest, FastSpinRisesAndFallsSmoothlyOnRealTime) {
    engine::Time::timeScale = 0;   // paused: the picture still turns
    world.Frame();
    float before = car->rotation;
    car->inFastSpeed = true;
    world.RunFor(1.0);
    EXPECT_GT(car->rotationSpeed, 150.0f);
    EXPECT_LT(car->rotationSpeed, 200.0f);
    EXPECT_NE(car->rotation, before);
    car->inFastSpeed = false;
    world.RunFor(5.0);
    EXPECT_NEAR(car->rotationSpeed, 10.0f, 1.0f);
    // rotation may run past a full turn, so it is brought under 360 first: 725 would compare as 5.
    // Body and shadow must share the angle.
    EXPECT_NEAR(car->_bodyTransform->transform().localAngle(), std::fmod(car->rotation, 360.0f), 1e-2);
    EXPECT_NEAR(car->_shadowTransform->transform().localAngle(), std::fmod(car->rotation, 360.0f), 1e-2);
}

TEST_F(UICarTest, DropInFallsSquashesAndASecondOneRestartsFromTheTop) {
    world.Frame();
    car->DoDropIn();
    // Read without a frame in between, so DoDropIn itself has to put the car at the top.
    EXPECT_EQ(car->_carContainerTransform->anchoredPosition, glm::vec2(0, 750));
    world.RunFor(0.1);
    car->DoDropIn();
    EXPECT_EQ(car->_carContainerTransform->anchoredPosition, glm::vec2(0, 750)) << "restarted";
    EXPECT_FLOAT_EQ(car->_carContainerTransform->transform().localScale.x, 3);
    // Counted from the second drop, which has to land within 0.6 seconds whatever the first had
    // done.
    world.RunFor(0.6);
    EXPECT_EQ(car->_carContainerTransform->anchoredPosition, glm::vec2(0, 0));
    EXPECT_EQ(car->_carContainerTransform->transform().localScale, glm::vec3(1));
    EXPECT_EQ(car->_leftFrontWheelRect->transform().localScale, glm::vec3(1));
}

} // namespace
} // namespace Korvella::Core
