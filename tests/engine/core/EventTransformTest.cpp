// Multicast events and transforms.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace {

// Checks which event handlers a raise calls, and how world pose and activity follow a transform's
// parent. The event tests keep the Subscription returned by Add, since resetting it ends that
// handler's calls. The transform tests set up a testing World before creating objects, then
// compare values read back after a move.
TEST(Event, TokensUnsubscribeAndChangesDuringARaiseAreSafe) {
    engine::Event<int> onCoins;
    std::vector<std::string> calls;
    // Both tokens exist before the first handler is added, because its lambda captures them by
    // reference and changes them during the raise.
    engine::Subscription late;
    engine::Subscription second;
    auto first = onCoins.Add([&](int c) {
        calls.push_back("first " + std::to_string(c));
        second.Reset();                                         // removed before its turn: not called
        late = onCoins.Add([&](int) { calls.push_back("late"); });   // added: called from the next raise
    });
    second = onCoins.Add([&](int) { calls.push_back("second"); });
    onCoins.Invoke(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 5"}));
    calls.clear();
    first.Reset();
    onCoins.Invoke(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(Event, TokenOutlivingItsEventIsHarmless) {
    engine::Subscription token;
    {
        engine::Event<> e;
        token = e.Add([] {});
    }
    // The event was destroyed with the inner scope, so this reset acts on a token whose event is
    // gone.
    token.Reset();
}

TEST(Transform, ChildFollowsParentAndKeepsWorldPoseWhenMoved) {
    engine::testing::World world;
    auto& parent = engine::GameObject::Create("parent");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().SetAngle(90);
    auto& child = engine::GameObject::Create("child", &parent.transform());
    child.transform().localPosition = {1, 0, 0};
    // The 90 degree turn carries local (1, 0, 0) to (0, 1, 0); adding the parent's (10, 0, 0)
    // gives (10, 1, 0).
    glm::vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    EXPECT_NEAR(child.transform().angle(), 90, 1e-4);
    // Detaching has to rewrite the local pose: left as it was, y and the angle would both read 0.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().y, 1, 1e-5);
    EXPECT_NEAR(child.transform().angle(), 90, 1e-4);
    EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST(Transform, AnglesReadBackInZeroTo360) {
    engine::testing::World world;
    auto& o = engine::GameObject::Create("o");
    for (float a : {0.0f, 45.0f, 179.0f, 270.0f, 359.0f}) {
        o.transform().SetAngle(a);
        EXPECT_NEAR(o.transform().angle(), a, 1e-3) << a;
    }
    o.transform().SetAngle(-90);
    EXPECT_NEAR(o.transform().angle(), 270, 1e-3);
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivates) {
    engine::testing::World world;
    struct Counter : engine::Behaviour {
        int disables = 0;
        void OnDisable() override { ++disables; }
    };
    auto& hidden = engine::GameObject::Create("hidden");
    hidden.SetActive(false);
    auto& o = engine::GameObject::Create("o");
    auto& c = o.AddComponent<Counter>();
    o.transform().SetParent(&hidden.transform());
    EXPECT_EQ(c.disables, 1);
    EXPECT_FALSE(o.activeInHierarchy());
}

} // namespace
