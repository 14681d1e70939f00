// The crown over the race leader, moved by race control's first-place changes.
#include "game/race/RaceFixture.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/track/ambient/Crown.h"

namespace Korvella::Core::testing {
namespace {

class CrownTest : public RaceTest {
protected:
    CrownTest() {
        crown = engine::GameObject::Instantiate(&Crown::Build, nullptr, "Crown").GetComponent<Crown>();
        manager->raceActive = true;
    }
    // A car in the field, switched off so that only the test moves it.
    Car& StillCar(bool isPlayer, glm::vec2 at) {
        Car& car = MakeCar(isPlayer, at);
        car.gameObject().SetActive(false);
        return car;
    }
    // Moves a car along the road; race control reads the new place in its next frame.
    static void MoveTo(Car& car, float y) {
        car.transform().SetPosition({car.position.x, y, 0});
        car.position.y = y;
    }
    bool Shown() const { return crown->spriteRenderer->enabled(); }
    // The game times (from now) at which the crown showed or hid, over `seconds` in 0.01 s frames.
    std::vector<float> Switches(float seconds) {
        std::vector<float> at;
        bool shown = Shown();
        for (int frame = 1; frame <= int(seconds * 100); ++frame) {
            world.Frame(0.01f);
            if (Shown() != shown) at.push_back(float(frame) * 0.01f);
            shown = Shown();
        }
        return at;
    }
    // A blink: shown at once, then switched every 0.1 s (each wait ends in the first frame at
    // or past its time, so up to a frame later); the tenth switch and the final hide fall in
    // one frame, so nine switches are seen, the last one hiding it.
    static void ExpectOneBlink(const std::vector<float>& switches) {
        ASSERT_EQ(switches.size(), 9u) << ::testing::PrintToString(switches);
        for (size_t i = 0; i < switches.size(); ++i) {
            EXPECT_GE(switches[i], 0.1f * float(i + 1) - 0.005f) << i;
            EXPECT_LE(switches[i], 0.11f * float(i + 1) + 0.005f) << i;
        }
    }

    Crown* crown = nullptr;
};

TEST_F(CrownTest, BlinksForASecondOverEachNewLeaderAndFollowsIt) {
    Car& player = StillCar(true, {0, 10});
    Car& rival = StillCar(false, {2, 20});
    world.Frame(0.01f);   // race control: the rival leads
    ASSERT_EQ(rival.racePosition, 1);
    EXPECT_EQ(crown->car.lock(), &rival);
    EXPECT_TRUE(crown->gotCar);
    EXPECT_TRUE(Shown());
    ExpectOneBlink(Switches(1.5f));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(crown->transform().position(), rival.transform().position() + crown->offset);

    MoveTo(player, 30);
    world.Frame(0.01f);
    EXPECT_EQ(crown->car.lock(), &player);
    EXPECT_TRUE(Shown());
    world.Frame(0.01f);
    EXPECT_EQ(crown->transform().position(), player.transform().position() + crown->offset);
}

TEST_F(CrownTest, ASecondLeadChangeRestartsTheBlink) {
    Car& player = StillCar(true, {0, 10});
    StillCar(false, {2, 20});
    world.Frame(0.01f);
    world.RunFor(0.3, 0.01f);
    MoveTo(player, 30);
    world.Frame(0.01f);
    ASSERT_EQ(crown->car.lock(), &player);
    EXPECT_TRUE(Shown());
    // The first blink would have ended 0.7 s from here; the new one runs its full course.
    ExpectOneBlink(Switches(1.5f));
}

TEST_F(CrownTest, StaysHiddenInTheTutorialAndTheMenus) {
    struct Case {
        int tutorialLevel;
        bool inMenu;
    };
    for (Case c : {Case{0, false}, Case{2, false}, Case{-1, true}}) {
        GameVars::tutorialLevel = c.tutorialLevel;
        GameVars::inMenu = c.inMenu;
        crown->OnFirstPlaceChanged(&StillCar(false, {2, 20}));
        world.Frame(0.05f);
        EXPECT_FALSE(crown->gotCar) << c.tutorialLevel << c.inMenu;
        EXPECT_FALSE(Shown());
    }
}

} // namespace
} // namespace Korvella::Core::testing
