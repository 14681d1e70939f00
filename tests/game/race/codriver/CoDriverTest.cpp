// The co-driver's bend calls and caution warnings, and the player's car calling the bends of a
// path as it drives it.
#include "game/race/codriver/CoDriver.h"

#include "../RaceFixture.h"

#include "game/race/codriver/CoDriverMenu.h"

#include <cmath>

namespace Korvella::Core::testing {
namespace {

using TurnType = CoDriver::TurnType;

// The point `length` ahead of `from` on a heading of `degrees` clockwise from straight up.
glm::vec2 Ahead(glm::vec2 from, float degrees, float length = 40) {
    float r = degrees * engine::Mathf::Deg2Rad;
    return from + length * glm::vec2(std::sin(r), std::cos(r));
}

class CoDriverTest : public RaceTest {
protected:
    CoDriverTest() {
        layer = &engine::GameObject::Create("Co-Driver Layer");
        CoDriverMenu::Create(*layer);
        world.Frame();   // the co-driver starts and registers
        coDriver = CoDriver::instance.lock();
    }
    ~CoDriverTest() override { CoDriver::instance.reset(); }

    // What a call showed and said, or empty when the voice is quiet.
    struct Call {
        std::string clip, icon;
        float mirror = 0;
        bool operator==(const Call&) const = default;
        friend void PrintTo(const Call& c, std::ostream* os) { *os << "{" << c.clip << ", " << c.icon << ", " << c.mirror << "}"; }
    };
    Call Heard() {
        auto* voice = coDriver->audioSource.lock();
        if (!voice->isPlaying()) return {};
        return {voice->clip->name, coDriver->turningImage->sprite->name, coDriver->turningTransform->localScale.x};
    }
    // A bend at (0, 40): straight up to it, then `degrees` to the right (negative: left).
    Call Bend(float degrees) {
        coDriver->audioSource->Stop();
        coDriver->DoWarning({0, 0}, {0, 40}, Ahead({0, 40}, degrees));
        return Heard();
    }

    engine::GameObject* layer = nullptr;
    CoDriver* coDriver = nullptr;
};

TEST_F(CoDriverTest, TurnTypesByTheDotOfTheDirectionsInAndOut) {
    ASSERT_NE(coDriver, nullptr);
    const std::pair<float, TurnType> cases[] = {{1, TurnType::Straight},    {0.971f, TurnType::Straight},
                                                {0.97f, TurnType::Easy},      {0.91f, TurnType::Easy},
                                                {0.9f, TurnType::Medium},     {0.81f, TurnType::Medium},
                                                {0.8f, TurnType::Hard},       {-1, TurnType::Hard}};
    for (auto [dot, type] : cases) EXPECT_EQ(coDriver->GetTurnType(dot), type) << dot;
    EXPECT_EQ(coDriver->GetClip(TurnType::Straight, 1), nullptr);
    try {
        coDriver->GetClip(TurnType(7), 1);
        FAIL() << "no clip for type 7";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName(), "turnType");
    }
}

TEST_F(CoDriverTest, EachBendIsCalledBySeverityAndSideWithItsIcon) {
    // With the default thresholds: straight below about 14 degrees, easy to 26, medium to 37.
    const std::pair<float, Call> cases[] = {
        {10, {}},
        {-13, {}},
        {20, {"codriver_right_easy", "turn_easy", -1}},
        {-20, {"codriver_left_easy", "turn_easy", 1}},
        {30, {"codriver_right_medium", "turn_medium", -1}},
        {-30, {"codriver_left_medium", "turn_medium", 1}},
        {60, {"codriver_right_hard", "turn_hard", -1}},
        {-120, {"codriver_left_hard", "turn_hard", 1}},
    };
    for (auto& [degrees, call] : cases) {
        SCOPED_TRACE(degrees);
        EXPECT_EQ(Bend(degrees), call);
    }
}

TEST_F(CoDriverTest, TheIconHidesThreeQuartersOfASecondAfterEachCall) {
    Bend(30);
    world.RunFor(0.5, 0.05f);
    Bend(30);   // a second call while the first still shows
    ASSERT_TRUE(coDriver->turningImage->enabled());
    world.RunFor(0.3, 0.05f);   // the first call's time is up: it hides the second's icon too
    EXPECT_FALSE(coDriver->turningImage->enabled());
    world.RunFor(0.5, 0.05f);
    Bend(-60);
    world.RunFor(0.7, 0.05f);
    EXPECT_TRUE(coDriver->turningImage->enabled());
    world.RunFor(0.1, 0.05f);
    EXPECT_FALSE(coDriver->turningImage->enabled());
}

TEST_F(CoDriverTest, NoBendIsCalledInTheDemoRace) {
    GameVars::isDemoScene = true;
    EXPECT_EQ(Bend(60), Call{});
    EXPECT_FALSE(coDriver->turningImage->enabled());
}

TEST_F(CoDriverTest, ACautionBlinksTheWarningsOfItsSidesThenHoldsThemForHalfASecond) {
    struct Case {
        TrackPlacement placement;
        bool left, right;
    };
    for (auto c : {Case{TrackPlacement::Center, true, true}, Case{TrackPlacement::Left, true, false},
                   Case{TrackPlacement::Right, false, true}}) {
        SCOPED_TRACE(int(c.placement));
        coDriver->ShowObstacle(c.placement);
        EXPECT_EQ(coDriver->audioSource->clip->name, "codriver_caution");
        // Each side's warning in the middle of each tenth of a second, then after the hold.
        std::string seenLeft, seenRight;
        for (int frame = 1; frame <= 100; ++frame) {
            world.Frame(0.01f);
            if ((frame % 10 == 5 && frame < 90) || frame == 98) {
                seenLeft += coDriver->warningLeftImage->enabled() ? '1' : '0';
                seenRight += coDriver->warningRightImage->enabled() ? '1' : '0';
            }
        }
        const std::string blink = "1010111110";   // out at 0.1 s, in at 0.2, out at 0.3, in at 0.4 until 0.9
        EXPECT_EQ(seenLeft, c.left ? blink : std::string(10, '0'));
        EXPECT_EQ(seenRight, c.right ? blink : std::string(10, '0'));
    }
}

TEST_F(CoDriverTest, ANewCautionCutsTheRunningOneShort) {
    coDriver->ShowObstacle(TrackPlacement::Left);
    world.RunFor(0.45, 0.05f);
    coDriver->ShowObstacle(TrackPlacement::Right);
    world.RunFor(0.3, 0.05f);
    EXPECT_TRUE(coDriver->warningLeftImage->enabled());   // the first run's hiding never came
    world.RunFor(1, 0.05f);
    EXPECT_FALSE(coDriver->warningRightImage->enabled());
}

// The player's car drives a path of bends and the co-driver calls each one as the car closes in.
TEST_F(CoDriverTest, ThePlayerCarsPathIsCalledBendByBend) {
    Car& car = MakeCar(true, {0, 0});
    std::vector<glm::vec2> path{{0, 0}, {0, 40}};
    for (float heading : {20.0f, 50.0f, -10.0f, -15.0f, -15.0f}) path.push_back(Ahead(path.back(), heading));
    car.pathList = path;
    car.currentPathDistance = 100;
    std::vector<Call> calls;
    Call last;
    for (size_t i = 0; i + 1 < path.size(); ++i)
        for (float t = 0; t < 1; t += 0.02f) {
            glm::vec2 p = path[i] + (path[i + 1] - path[i]) * t;
            car.position = {p.x, p.y, 0};
            car.FrameUpdate(0.02f);
            if (Call heard = Heard(); !(heard == last)) {
                if (!heard.clip.empty()) calls.push_back(heard);
                last = heard;
            }
        }
    EXPECT_EQ(calls, (std::vector<Call>{{"codriver_right_easy", "turn_easy", -1},
                                        {"codriver_right_medium", "turn_medium", -1},
                                        {"codriver_left_hard", "turn_hard", 1}}));
    EXPECT_FALSE(car.inPath);
}

} // namespace
} // namespace Korvella::Core::testing
