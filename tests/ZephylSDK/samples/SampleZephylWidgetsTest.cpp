// The samples' small parts: the scene switcher, the show/hide button and toggle, and the
// version text.
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/samples/SampleZephylSceneSwitcher.h"
#include "ZephylSDK/samples/SampleZephylShowHideButton.h"
#include "ZephylSDK/samples/SampleZephylShowHideToggle.h"
#include "ZephylSDK/samples/SampleZephylVersionText.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using engine::GameObject;
using Orientation = SampleScreenOrientation;
using Target = SampleZephylSceneSwitcher::TargetSceneByOrientations;

namespace {

// Exercises the sample widgets through real game objects: each test builds one inside an
// Instantiate callback, drives it by a call, a button press or a toggle change, and checks the
// resulting scene, target or text. Two pieces of state outlive a single test, the static list of
// built scenes and the global screen size, so the constructor empties the first and the destructor
// restores the second. The scene builders only append to that list, which is how a test learns
// whether a load took place.
class SampleWidgets : public ::testing::Test {
protected:
    SampleWidgets() {
        built.clear();
        // Each builder captures its name by value and touches only the static list, never the
        // fixture, because it can still be called after this fixture is gone.
        for (const char* name : {"SampleSceneA", "SampleSceneB"})
            engine::Scenes::Register(name, [name] { built.push_back(name); GameObject::Create("Built"); });
    }
    ~SampleWidgets() override { engine::Screen::width = 540, engine::Screen::height = 960; }

    // A scene switcher made the way a scene builder makes one.
    SampleZephylSceneSwitcher* Switcher(std::vector<Target> targets) {
        // A weak reference rather than a plain pointer: a switcher that removes itself during the
        // frame below then comes back as null.
        engine::Ref<SampleZephylSceneSwitcher> switcher;
        GameObject::Instantiate([&](GameObject& root) {
            auto& made = GameObject::Create("Switcher", &root.transform()).AddComponent<SampleZephylSceneSwitcher>();
            made._targetScenesByOrientations = std::move(targets);
            switcher = &made;
        }, nullptr, "Scene");
        world.Frame();
        return switcher.lock();
    }

    static inline std::vector<std::string> built;   // the scenes stay registered after the test
    engine::testing::World world;
    engine::testing::LogCapture log;
};

TEST_F(SampleWidgets, TheSceneSwitcherTakesTheFirstTargetOfTheScreensOrientation) {
    const std::vector<Target> targets = {{"SampleSceneA", {Orientation::Portrait}},
                                         {"SampleSceneB", {Orientation::LandscapeRight, Orientation::Portrait}}};
    struct Case { int width, height; const char* expected; };
    // At 540 x 960 both targets list Portrait, so list order decides and SampleSceneA wins. At 960
    // x 540 only the second target lists a landscape orientation, so SampleSceneB is chosen.
    for (const Case& c : {Case{540, 960, "SampleSceneA"}, Case{960, 540, "SampleSceneB"}}) {
        SCOPED_TRACE(c.expected);
        engine::Screen::width = c.width, engine::Screen::height = c.height;
        auto* switcher = Switcher(targets);
        ASSERT_TRUE(switcher);
        EXPECT_EQ(switcher->GetTargetSceneNames(), (std::vector<std::string>{"SampleSceneA", "SampleSceneB"}));
        EXPECT_EQ(switcher->GetTargetSceneName(), c.expected);
    }
    // A landscape screen with a portrait-only list has no match, and the result is an empty
    // optional rather than a fallback to the first target.
    engine::Screen::width = 960, engine::Screen::height = 540;
    EXPECT_EQ(Switcher({{"SampleSceneA", {Orientation::Portrait}}})->GetTargetSceneName(), std::nullopt);
}

TEST_F(SampleWidgets, ASceneSwitcherWithAMissingTargetRemovesItselfAndAnEmptyOneFindsNone) {
    // One unregistered name is enough to remove the switcher, even though SampleSceneA on its own
    // would be a usable target.
    EXPECT_EQ(Switcher({{"SampleSceneA", {Orientation::Portrait}}, {"NoSuchScene", {Orientation::Portrait}}}), nullptr);
    EXPECT_TRUE(log.Contains("Not all target scenes are in Build Settings. Destroying scene switcher."));

    auto* empty = Switcher({});
    ASSERT_TRUE(empty);
    // An empty list names no missing scene, so this switcher survives its first frame and fails
    // only when asked to switch. The extra frame gives a load the chance to run before the built
    // list is checked.
    empty->SwitchScene();
    world.Frame();
    EXPECT_TRUE(log.Contains("Target scene not found."));
    EXPECT_TRUE(built.empty());
}

TEST_F(SampleWidgets, SwitchingQuietsTheSceneDropsTheFacadeAndKeepsWhatLivesAcrossScenes) {
    auto& scenery = GameObject::Create("Scenery");
    auto& kept = GameObject::Create("Kept");
    GameObject::DontDestroyOnLoad(&kept);
    GameObject::Instantiate([](GameObject& o) {
        auto& sdk = o.AddComponent<ZephylConnectInternal>();
        sdk._zephylEnvironment = ZephylEnvironment::LocalTest;
    }, nullptr, "ZephylConnect");
    ASSERT_TRUE(ZephylConnect::instance.lock());
    // The only target is a portrait one, so this test depends on the screen being taller than
    // wide.
    auto* switcher = Switcher({{"SampleSceneB", {Orientation::Portrait}}});
    ASSERT_TRUE(switcher);

    // Taken before the switch, since the plain references cannot tell whether their objects still
    // exist afterwards.
    engine::Ref<GameObject> sceneryRef(&scenery), keptRef(&kept);
    switcher->SwitchScene();
    world.Frame();
    // Has to come before the use of kept below, which would otherwise read a destroyed object.
    ASSERT_TRUE(keptRef.lock());
    EXPECT_TRUE(kept.activeSelf());
    EXPECT_EQ(built, (std::vector<std::string>{"SampleSceneB"}));
    EXPECT_EQ(engine::Scenes::Active(), "SampleSceneB");
    EXPECT_FALSE(ZephylConnect::instance.lock());
    EXPECT_FALSE(sceneryRef.lock());
    // Scene loads leave this object alone, so the test destroys it itself.
    GameObject::DestroyImmediate(&kept);
}

TEST_F(SampleWidgets, TheShowHideButtonFlipsItsTargetAndReplacesTheButtonsOtherListeners) {
    int others = 0;
    engine::Subscription other;
    SampleZephylShowHideButton* showHide = nullptr;
    GameObject* target = nullptr;
    GameObject::Instantiate([&](GameObject& root) {
        target = &GameObject::Create("Target", &root.transform());
        auto& o = GameObject::Create("Button", &root.transform());
        o.AddComponent<engine::Button>();
        auto& button = o.AddComponent<ZephylButton>();
        // Added before the show/hide component, so there is a listener to replace. The
        // subscription is held for the whole test, which ties the zero count below to that
        // replacement.
        other = button.onClick().Add([&others] { ++others; });
        showHide = &o.AddComponent<SampleZephylShowHideButton>();
        showHide->Target = target;
    }, nullptr, "Root");
    auto& button = *showHide->GetComponent<ZephylButton>();
    std::vector<bool> seen;
    for (int press = 0; press < 3; ++press) {
        button.OnButtonPressed();
        seen.push_back(target->activeSelf());
    }
    // The target starts active, so three presses hide it, show it and hide it again.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(others, 0);
    showHide->Target = {};
    showHide->ToggleShowHide();   // no target: nothing
}

TEST_F(SampleWidgets, TheShowHideToggleAppliesItsStateAtCreationAndFollowsIt) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "made on" : "made off");
        GameObject* target = nullptr;
        engine::Toggle* toggle = nullptr;
        int others = 0;
        engine::Subscription other;
        GameObject::Instantiate([&](GameObject& root) {
            target = &GameObject::Create("Target", &root.transform());
            // Starts the target in the opposite state, so the check after creation passes only if
            // the component applied the toggle's value. For on = true the target goes from
            // inactive to active at creation, then back to inactive after SetIsOn(false).
            target->SetActive(!on);
            toggle = &root.AddComponent<engine::Toggle>();
            // Sets the starting value without raising onValueChanged, so the first update of the
            // target cannot come from a change event.
            toggle->SetIsOnWithoutNotify(on);
            other = toggle->onValueChanged.Add([&others](bool) { ++others; });
            auto& showHide = root.AddComponent<SampleZephylShowHideToggle>();
            showHide._toggle = toggle;
            showHide.Target = target;
        }, nullptr, "Root");
        EXPECT_EQ(target->activeSelf(), on);
        toggle->SetIsOn(!on);
        EXPECT_EQ(target->activeSelf(), !on);
        // Stays at zero although SetIsOn changed the value, because the component displaced the
        // listener added before it.
        EXPECT_EQ(others, 0);
    }
}

TEST_F(SampleWidgets, TheVersionTextShowsTheSdkVersion) {
    engine::Label* label = nullptr;
    GameObject::Instantiate([&](GameObject& o) {
        label = &o.AddComponent<engine::Label>();
        o.AddComponent<SampleZephylVersionText>()._text = label;
    }, nullptr, "Version");
    // The expected text is a literal, so it has to be updated whenever the SDK's version text
    // changes.
    EXPECT_EQ(label->text, "korvella-4.7.0");
}

} // namespace
