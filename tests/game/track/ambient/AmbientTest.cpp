// Small scene pieces that make the race look alive: camera-facing sprites and tutorial hints.
#include "game/track/ambient/Billboard.h"
#include "game/track/ambient/TutorialObject.h"

#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace Korvella::Core;
using engine::GameObject;

TEST(Billboard, TakesTheCameraRotationAfterEachFrame) {
    engine::testing::World world;
    auto& camera = GameObject::Create("Camera");
    GameVars::camTransform = &camera.transform();
    auto& sign = GameObject::Create("Sign").AddComponent<Billboard>();
    camera.transform().SetLocalAngle(30);
    world.Frame();
    EXPECT_NEAR(sign.transform().angle(), 30, 1e-3f);
    camera.transform().SetLocalAngle(-75);
    world.Frame();
    EXPECT_NEAR(engine::Mathf::DeltaAngle(sign.transform().angle(), -75), 0, 1e-3f);
    GameVars::camTransform.reset();
}

TEST(TutorialObject, HidesAfterItsDurationCountedFromEachEnable) {
    engine::testing::World world;
    auto& hint = GameObject::Create("Hint").AddComponent<TutorialObject>();
    world.RunFor(4.9);
    EXPECT_TRUE(hint.gameObject().activeSelf());
    hint.SetEnabled(false);
    hint.SetEnabled(true);   // a second enable starts the five seconds again
    world.RunFor(4.9);
    EXPECT_TRUE(hint.gameObject().activeSelf());
    world.RunFor(0.2);
    EXPECT_FALSE(hint.gameObject().activeSelf());
    // Game time: frozen, the hint stays.
    hint.gameObject().SetActive(true);
    engine::Time::timeScale = 0;
    world.RunFor(6);
    EXPECT_TRUE(hint.gameObject().activeSelf());
    engine::Time::timeScale = 1;
}
