// The birds of a race: perched ahead of the player, off when the car comes near, back ahead
// after the flight.
#include "game/race/RaceFixture.h"

#include "engine/anim/Animator.h"
#include "game/track/ambient/Bird.h"
#include "game/track/ambient/BirdManager.h"

namespace Korvella::Core::testing {
namespace {

class BirdTest : public RaceTest {
protected:
    // A bird from the race's template, set up by its first frame.
    Bird& MakeBird() {
        auto& bird = *engine::GameObject::Instantiate(&Bird::Build, nullptr, "Bird").GetComponent<Bird>();
        world.Frame();
        return bird;
    }
    static void Put(Bird& bird, float x, float y) { bird.transform().SetPosition({x, y, 0}); }
    float Y(Bird& bird) const { return bird.transform().position().y; }
};

TEST_F(BirdTest, PerchesOnTheTrackBandOneToTwoHundredAheadOfThePlayer) {
    Car& player = MakeCar(true, {0, 10});
    for (int i = 0; i < 20; ++i) {
        Bird& bird = MakeBird();
        EXPECT_EQ(bird.player.lock(), &player);
        EXPECT_TRUE(bird.idle);
        EXPECT_EQ(bird.animator->currentState(), "birdIdle");
        glm::vec3 at = bird.transform().position();
        EXPECT_GE(at.y, 110);
        EXPECT_LE(at.y, 211);   // the first road point at or past the drawn distance
        EXPECT_GE(at.x, -3);    // across the tarmac band, at depth 0
        EXPECT_LE(at.x, 3);
        EXPECT_EQ(at.z, 0);
        EXPECT_EQ(float(bird.currentPoint.index), at.y);   // road point i sits at y = i
    }
}

TEST_F(BirdTest, WaitsForRaceControlsRoadAndPlayer) {
    GameVars::sceneInitialised = false;
    Bird& bird = MakeBird();
    world.Frames(3);
    EXPECT_FALSE(bird.player);
    EXPECT_EQ(Y(bird), 0);
    MakeCar(true, {0, 10});
    GameVars::sceneInitialised = true;
    world.Frame();
    EXPECT_GE(Y(bird), 110);
}

TEST_F(BirdTest, StaysWhereItIsWhenTheRoadEndsBeforeItsDistance) {
    MakeCar(true, {0, 350});   // the road ends at y = 399
    Bird& bird = MakeBird();
    EXPECT_EQ(bird.transform().position(), glm::vec3(0, 0, 0));
    EXPECT_TRUE(bird.idle);
}

TEST_F(BirdTest, TakesOffOnlyWhenTheCarIsCloserThanItsReactDistance) {
    struct Case {
        float ahead;
        bool takesOff;
    };
    MakeCar(true, {0, 10});
    for (Case c : {Case{1.5f, true}, Case{2.5f, false}, Case{-4, true}, Case{1.99f, true}, Case{2, false}}) {
        Bird& bird = MakeBird();
        Put(bird, 1, 10 + c.ahead);
        world.Frames(6);   // the first check within five frames, then every sixth
        EXPECT_EQ(!bird.idle, c.takesOff) << c.ahead << " ahead";
        if (c.takesOff) {
            EXPECT_EQ(bird.animator->currentState(), "birdFly");
        } else {
            world.Frames(60);
            EXPECT_TRUE(bird.idle) << c.ahead << " ahead";
        }
        engine::GameObject::DestroyImmediate(&bird.gameObject());
    }
}

TEST_F(BirdTest, FliesFiftyAlongTheRoadAndTowardsTheViewerInThreeRealSecondsThenPerchesAhead) {
    MakeCar(true, {0, 10});
    Bird& bird = MakeBird();
    Put(bird, 1, 11);
    manager->timeScale = 0.1f;   // slow motion does not slow the flight
    world.Frame(0.05f);
    bird.React();
    world.RunFor(1.5, 0.05f);
    glm::vec3 mid = bird.transform().position();
    // Ease-in sine at half time: 1 - cos(pi / 4).
    const float e = 1 - std::cos(glm::pi<float>() / 4);
    EXPECT_NEAR(mid.x, 1, 1e-4f);
    EXPECT_NEAR(mid.y, 11 + 50 * e, 1e-2f);
    EXPECT_NEAR(mid.z, -10 * e, 1e-2f);
    EXPECT_FALSE(bird.idle);
    world.RunFor(1.55, 0.05f);
    EXPECT_TRUE(bird.idle);
    EXPECT_EQ(bird.animator->currentState(), "birdIdle");
    EXPECT_GE(Y(bird), 110);
    EXPECT_EQ(bird.transform().position().z, 0);
}

TEST_F(BirdTest, TheManagerMakesItsFlockUnderItselfOnce) {
    MakeCar(true, {0, 10});
    auto& object = engine::GameObject::Create("Birds");
    object.SetActive(false);
    auto& manager = object.AddComponent<BirdManager>();
    manager.birdCount = 7;
    ASSERT_EQ(manager.birds.size(), 0u);   // made when first enabled
    object.SetActive(true);
    world.Frame();
    ASSERT_EQ(manager.birds.size(), 7u);
    EXPECT_EQ(manager.transform().childCount(), 7);
    manager.gameObject().SetActive(false);
    manager.gameObject().SetActive(true);
    EXPECT_EQ(manager.transform().childCount(), 7);
    world.Frame();
    for (auto& bird : manager.birds) EXPECT_GE(bird->transform().position().y, 110);
}

} // namespace
} // namespace Korvella::Core::testing
