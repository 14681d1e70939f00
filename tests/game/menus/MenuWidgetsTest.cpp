// The small routines that the menus and the race screen share.
#include "game/menus/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace Korvella::Core {
namespace {

namespace W = MenuWidgets;

class Host final : public engine::Behaviour {};

// With the game at half speed, a pop on real time is over after its duration of real time;
// one on game time (the race screen's) is then only half way and ends after twice as long.
TEST(CurvePop, FollowsTheClockItIsGiven) {
    const struct { W::Clock clock; bool overAfterItsDuration; } cases[] = {{W::Clock::Real, true}, {W::Clock::Game, false}};
    for (const auto& c : cases) {
        engine::testing::World world;
        auto& root = engine::GameObject::Create("Root");
        auto& host = root.AddComponent<Host>();
        auto& rect = W::Rect("Popped", root.transform(), {100, 100});
        const auto curve = engine::AnimationCurve::EaseInOut(0, 1.3f, 1, 1);
        world.Frame();
        engine::Time::timeScale = 0.5f;
        host.StartRoutine(W::CurvePop(&rect, curve, 0.3f, c.clock));
        world.RunFor(0.15);
        EXPECT_GT(rect.transform().localScale.x, 1) << int(c.clock);
        world.RunFor(0.2);
        EXPECT_EQ(rect.transform().localScale.x == 1, c.overAfterItsDuration) << int(c.clock);
        world.RunFor(0.3);
        EXPECT_EQ(rect.transform().localScale, glm::vec3(1)) << int(c.clock);
        engine::Time::timeScale = 1;
    }
}

} // namespace
} // namespace Korvella::Core
