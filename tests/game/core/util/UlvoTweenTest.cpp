// Rectangle tweens: real time, eased, ending exactly at their target.
#include "game/core/util/Ulvo.h"

#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

namespace Korvella::Core {
namespace {

// Carries the routines on an object of its own, so destroying the panel does not also remove the
// behaviour that runs its tween.
struct Host : engine::Behaviour {};

// Members are built in declaration order, so the world exists before the canvas object is created
// and the constructor body adds the panel.
struct UlvoTweenTest : ::testing::Test {
    engine::testing::World world;
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    engine::RectTransform* rect = nullptr;
    Host* host = nullptr;
    UlvoTweenTest() {
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        auto& panel = engine::GameObject::Create("Panel", &canvas.transform());
        rect = &panel.AddComponent<engine::RectTransform>();
        host = &engine::GameObject::Create("Host").AddComponent<Host>();
    }
};

TEST_F(UlvoTweenTest, MoveRectRunsOnRealTimeAndCallsBackAtTheEnd) {
    // At this scale 0.25 real seconds are only 0.0125 s of game time, so a tween on game time
    // would have barely left -1000 at the half-way check.
    engine::Time::timeScale = 0.05f;
    int done = 0;
    host->StartRoutine(Ulvo::MoveRect(rect, {-1000, 0}, {0, 0}, 0.5f, [&] { ++done; }));
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(-1000, 0));
    world.RunFor(0.25);
    EXPECT_NEAR(rect->anchoredPosition.x, -500, 20) << "half way in real time, eased symmetrically";
    EXPECT_EQ(done, 0);
    world.RunFor(0.3);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 0));
    EXPECT_EQ(done, 1);
}

TEST_F(UlvoTweenTest, ScaleRectEndsExactlyAndADestroyedTargetEndsQuietly) {
    host->StartRoutine(Ulvo::ScaleRect(rect, glm::vec3(1), glm::vec3(3), 0.2f));
    world.RunFor(0.3);
    EXPECT_EQ(rect->transform().localScale, glm::vec3(3));
    int done = 0;
    host->StartRoutine(Ulvo::MoveRect(rect, {0, 0}, {10, 10}, 1.0f, [&] { ++done; }));
    // The tween has taken its first step and still holds the rectangle's pointer. Running past its
    // full second shows that it stops without calling back.
    engine::GameObject::DestroyImmediate(&rect->gameObject());
    world.RunFor(1.1);
    EXPECT_EQ(done, 0);
}

TEST_F(UlvoTweenTest, MoveCanvasLeftRightSlidesThePageByWholeScreensKeepingItsHeight) {
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 10});
    rect->SetOffsetMax({0, -20});
    world.Frame();
    host->StartRoutine(Ulvo::MoveCanvasLeftRight(rect, 0.5f, 0, -1));
    EXPECT_LT(rect->offsetMin().x, 0) << "the first step is taken at once";
    world.RunFor(0.2);
    // With stretched anchors the offsets set the page's edges: equal x values move it without
    // changing its width, and y stays at the 10 and -20 set above.
    EXPECT_EQ(rect->offsetMin(), glm::vec2(-2000, 10));
    EXPECT_EQ(rect->offsetMax(), glm::vec2(-2000, -20));
}

} // namespace
} // namespace Korvella::Core
