// Small scene pieces that make the race look alive: camera-facing sprites, tutorial hints, and
// the templates of the birds, the crown and the zombies.
#include "game/track/ambient/Billboard.h"
#include "game/track/ambient/Bird.h"
#include "game/track/ambient/Crown.h"
#include "game/track/ambient/TutorialObject.h"
#include "game/track/zombies/Zombie.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace Korvella::Core;
using engine::GameObject;

// Runs three independent checks, each in a World of its own, so the objects and log lines of one
// do not reach the next. The first two step a single component through frames and read its object
// back, one for rotation and one for whether it is still active. The last builds objects from
// templates, looks at their sprites and plays their named animator states. The camera reference
// and the time scale are static, so the code that changes them puts them back at the end.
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
    // An angle of -75 may be reported as 285. The two differ by a full turn, which DeltaAngle
    // reduces to 0, so either form passes.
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
    // By the end of this run 9.8 s have passed since the hint was created, so a timer that had not
    // been restarted would already have hidden it.
    world.RunFor(4.9);
    EXPECT_TRUE(hint.gameObject().activeSelf());
    world.RunFor(0.2);
    EXPECT_FALSE(hint.gameObject().activeSelf());
    // Game time: frozen, the hint stays.
    hint.gameObject().SetActive(true);
    // With the scale at 0, the six seconds run below add no game time, although they are longer
    // than the hint's five.
    engine::Time::timeScale = 0;
    world.RunFor(6);
    EXPECT_TRUE(hint.gameObject().activeSelf());
    engine::Time::timeScale = 1;
}

TEST(LifeTemplates, DrawSpritesThatExistAndAnimateWithStatesTheyHave) {
    engine::testing::World world;
    engine::testing::LogCapture log;
    struct Case {
        const char* name;
        engine::Template build;
        std::vector<std::string> states;
    };
    for (const Case& c : std::vector<Case>{{"Bird", &Bird::Build, {"birdIdle", "birdFly"}},
                                           {"Crown", &Crown::Build, {}},
                                           {"Zombie", &Zombie::BuildStandard, {"zombieWalk"}},
                                           {"Boomer", &Zombie::BuildBoomer, {"zombieWalk"}}}) {
        auto& object = GameObject::Instantiate(c.build, nullptr, c.name);
        auto sprites = object.GetComponentsInChildren<engine::SpriteRenderer>(true);
        EXPECT_FALSE(sprites.empty()) << c.name;
        for (auto* sprite : sprites) EXPECT_TRUE(sprite->sprite) << c.name << ": " << sprite->gameObject().name << " has no sprite";
        for (const std::string& state : c.states) {
            auto* animator = object.GetComponent<engine::Animator>();
            // ASSERT leaves the test here, because the next line dereferences the animator.
            ASSERT_NE(animator, nullptr) << c.name;
            animator->Play(state);
            EXPECT_EQ(animator->currentState(), state) << c.name;
        }
        GameObject::DestroyImmediate(&object);
    }
    // Checked after the loop, so a warning from any of the four templates counts. The message
    // shows the first captured line, whatever its level.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << (log.lines.empty() ? "" : log.lines.front().text);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << (log.lines.empty() ? "" : log.lines.front().text);
}
