// The bubbles over the cars: none in a race's first three seconds, two seconds of real time
// upright on screen, and the faces of an overtake between the player and a rival.
#include "game/race/codriver/Emojis.h"

#include "../RaceFixture.h"

namespace Korvella::Core::testing {
namespace {

class EmojisTest : public RaceTest {
protected:
    EmojisTest() {
        world.Frame();   // race control starts, its clock at 0
        manager->raceActive = true;
        manager->raceTime = 10;
        camera = &engine::GameObject::Create("Race Camera").transform();
        camera->SetAngle(30);
        GameVars::camTransform = camera;
    }
    static bool Shown(const Car& car) { return car.emojis->_spriteRenderer->enabled(); }
    static std::string Face(const Car& car) { return car.emojis->_spriteRenderer->sprite->name; }
    static bool Positive(const Car& car) { return Face(car) == "emoji_happy" || Face(car) == "emoji_cool" || Face(car) == "emoji_wow"; }

    engine::Transform* camera = nullptr;
};

TEST_F(EmojisTest, ABubbleShowsTwoSecondsOfRealTimeUprightOnScreen) {
    Car& car = MakeCar(false);
    car.transform().SetAngle(-70);
    EXPECT_FALSE(Shown(car));
    car.emojis->ShowNegative();
    ASSERT_TRUE(Shown(car));
    EXPECT_FALSE(Positive(car));
    engine::Time::timeScale = 0.1f;   // slow motion does not hold the bubble longer
    world.RunFor(1.9, 0.1f);
    EXPECT_TRUE(Shown(car));
    EXPECT_NEAR(car.emojis->_transform->angle(), 30, 1e-3);
    world.RunFor(0.2, 0.1f);
    EXPECT_FALSE(Shown(car));
}

TEST_F(EmojisTest, ANewBubbleReplacesTheFaceAndRestartsTheTime) {
    Car& car = MakeCar(false);
    car.emojis->ShowNegative();
    world.RunFor(1.5, 0.1f);
    car.emojis->ShowPositive();
    EXPECT_TRUE(Positive(car));
    world.RunFor(1.5, 0.1f);
    EXPECT_TRUE(Shown(car));
    world.RunFor(0.6, 0.1f);
    EXPECT_FALSE(Shown(car));
}

TEST_F(EmojisTest, ABubbleAskedForInTheFirstThreeSecondsNeverShows) {
    Car& car = MakeCar(false);
    manager->raceTime = 2.9f;
    car.emojis->ShowPositive();
    manager->raceTime = 4;
    world.RunFor(0.5, 0.1f);
    EXPECT_FALSE(Shown(car));
}

TEST_F(EmojisTest, OnlyAnOvertakeAgainstARivalShowsFacesOnBothCars) {
    struct Case {
        const char* what;
        bool rival;
        int change;   // the player's new place minus the old
    };
    for (auto c : {Case{"passing a rival", true, -1}, Case{"passed by a rival", true, 1}, Case{"passing another car", false, -1}}) {
        SCOPED_TRACE(c.what);
        Car& player = MakeCar(true);
        Car& other = MakeCar(false, {0, 12});
        other.isRival = c.rival;
        player.racePosition = 2 + c.change;
        other.racePosition = 2;   // the place the player came from or went to
        player.ChangedPos(c.change);
        EXPECT_EQ(Shown(player), c.rival);
        EXPECT_EQ(Shown(other), c.rival);
        if (c.rival) {
            EXPECT_EQ(Positive(player), c.change < 0);
            EXPECT_EQ(Positive(other), c.change > 0);
        }
        for (Car* car : {&player, &other}) engine::GameObject::DestroyImmediate(&car->gameObject());
    }
}

} // namespace
} // namespace Korvella::Core::testing
