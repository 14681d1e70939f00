// The screen-wide touch tracker, the side buttons' axis and the nitro controls.
#include "../RaceFixture.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/race/input/GameplayController.h"
#include "game/race/input/NitroButton.h"
#include "game/race/input/NitroControls.h"
#include "game/race/input/PlayerControl.h"
#include "game/race/input/TouchManager.h"

namespace Korvella::Core::testing {
namespace {

using engine::GameObject;

// Feeds pointer events into the input, steps frames and compares what the tracker reports, in
// order. The later tests do the same for the side buttons' ramp and the nitro controls, calling
// the pointer handlers directly.
TEST(TouchManager, AShortTouchIsATapInScreenAndWorldSpaceThenEnds) {
    struct Case {
        double held;   // real seconds
        std::vector<std::string> events;
    };
    // A touch of 0.1 s is a tap and one of 0.25 s is not. The tap is reported in both spaces
    // before the end of the touch, and a long touch still ends normally.
    const Case cases[] = {{0.1, {"started", "tap ui", "tap world", "ended"}}, {0.25, {"started", "ended"}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.held);
        engine::testing::World world;
        engine::UISystem::Ensure();   // reads the input each frame
        TouchManager::OnLaunch();
        auto& tracker = GameObject::Create("Touch Manager").AddComponent<TouchManager>();
        std::vector<std::string> events;
        auto a = tracker.OnTouchStarted.Add([&] { events.push_back("started"); });
        auto b = tracker.OnTapUISpace.Add([&](glm::vec3) { events.push_back("tap ui"); });
        auto d = tracker.OnTapWorldSpace.Add([&](glm::vec3) { events.push_back("tap world"); });
        auto e = tracker.OnTouchEnded.Add([&] { events.push_back("ended"); });
        // Fed before the frame, because the input is only read when a frame runs.
        engine::Input::FeedPointerDown(0, {40, 50});
        world.Frame(0.01f);
        EXPECT_TRUE(TouchManager::TouchActive());
        EXPECT_EQ(TouchManager::TouchStartPos(), glm::vec2(40, 50));
        // The frame above has already used 0.01 s of the touch, so it is taken off to make the
        // whole hold equal to the case's time.
        world.RunFor(c.held - 0.01, 0.01f);
        engine::Input::FeedPointerUp(0, {40, 50});
        world.Frame(0.01f);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(TouchManager::TouchActive());
        // The input is static and would carry its pointer state into the next case's new world.
        engine::Input::Reset();
    }
}

TEST(PlayerControl, ASideButtonRampsFromItsStartToFullOverItsTime) {
    engine::testing::World world;
    auto& control = GameObject::Create("Player Control").AddComponent<PlayerControl>();
    auto& left = GameObject::Create("Left").AddComponent<GameplayController>();
    left.playerControl = &control;
    left.side = -1;
    auto& right = GameObject::Create("Right").AddComponent<GameplayController>();
    right.playerControl = &control;
    engine::PointerEventData e;
    // The rows are steps of one sequence, not separate cases: each starts from the presses and
    // hold times the earlier ones left.
    struct Case {
        const char* what;
        void (*act)(GameplayController& l, GameplayController& r, engine::PointerEventData& e);
        double hold;
        float axis;
    };
    // A side's axis is 0.2 + 0.8 * held / 0.6, so 0.3 s gives 0.6. Both sides held give 0
    // outright, not a sum, while the right side keeps its time: once the left lets go it has 0.4 s
    // and gives about 0.73.
    const Case cases[] = {
        {"right pressed: 0.2 at once", [](auto&, auto& r, auto& e) { r.OnPointerDown(e); }, 0, 0.2f},
        {"right held 0.3 s: half way", [](auto&, auto&, auto&) {}, 0.3, 0.6f},
        {"both held: nothing", [](auto& l, auto&, auto& e) { l.OnPointerDown(e); }, 0.1, 0},
        {"left released: right goes on", [](auto& l, auto&, auto& e) { l.OnPointerUp(e); }, 0, 0.2f + 0.8f * 0.4f / 0.6f},
        {"right held long: full", [](auto&, auto&, auto&) {}, 1, 1},
        {"right released, left pressed: negative", [](auto& l, auto& r, auto& e) { r.OnPointerUp(e), l.OnPointerDown(e); }, 0,
         -0.2f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(left, right, e);
        world.RunFor(c.hold, 0.05f);
        // A frame of no length brings the axis up to date after a press or release without adding
        // to the ramp.
        world.Frame(0);
        EXPECT_NEAR(PlayerControl::Axis(), c.axis, 0.02f);
    }
}

TEST(SideInput, WithoutARampTimeTheAxisStaysAtItsStart) {
    auto settings = std::make_shared<ControllerSettings>();
    // With no ramp time there is nothing to divide the held time by, so even five seconds must
    // leave the axis at 0.2.
    settings->fullAxisTime = 0;
    SideInput side(settings);
    side.Press();
    side.Update(5);
    EXPECT_FLOAT_EQ(side.Axis(), 0.2f);
    side.Release();
    // Releasing clears the held time, so the next press starts the ramp afresh.
    EXPECT_EQ(side.pressTime, 0);
}

class NitroControlsTest : public RaceTest {};

TEST_F(NitroControlsTest, TheButtonBurnsThePlayersNitroAndThePlatesFollowIt) {
    Car& player = MakeCar(true);
    auto& button = GameObject::Create("Nitro").AddComponent<NitroButton>();
    auto& image = button.gameObject().AddComponent<engine::Image>();
    button.myImage = &image;
    auto& controlsObject = GameObject::Create("Nitro Plates");
    auto& controls = controlsObject.AddComponent<NitroControls>();
    auto& left = GameObject::Create("L", &controlsObject.transform());
    auto& leftRect = left.AddComponent<engine::RectTransform>();
    auto& leftImage = left.AddComponent<engine::Image>();
    // Only the left plate is connected, so these checks run with the right one unset.
    controls.nitroPlateL = &leftImage;
    controls.nitroPlateLRect = &leftRect;
    world.Frame();
    EXPECT_FLOAT_EQ(image.color.a, 0.4f);
    EXPECT_FLOAT_EQ(leftImage.color.a, 0.5f);

    engine::PointerEventData e;
    button.OnPointerDown(e);
    EXPECT_TRUE(player.nitroToggle);
    // The button brightens in the press itself, before any frame has run.
    EXPECT_FLOAT_EQ(image.color.a, 0.8f);
    // The button only asks for nitro; the plates light up from nitroOn, which is set by hand here.
    player.nitroOn = true;
    world.Frame();
    EXPECT_FLOAT_EQ(leftImage.color.a, 1);
    button.OnPointerUp(e);
    EXPECT_FALSE(player.nitroToggle);

    // Showing slides the plates in over a quarter second; the same call again does nothing.
    controls.Show(true, false, false);
    world.RunFor(0.3);
    EXPECT_EQ(leftRect.anchoredPosition, controls.leftOnPos);
    // Moves the plate by hand so that a repeated slide would show: it would pull the plate back to
    // leftOnPos.
    leftRect.anchoredPosition = {5, 5};
    controls.Show(true, false, false);
    world.RunFor(0.3);
    EXPECT_EQ(leftRect.anchoredPosition, glm::vec2(5, 5));
    // The forced call applies the state although it has not changed, and places the plate at once,
    // with no frame in between.
    controls.Show(true, true, true);   // forced
    EXPECT_EQ(leftRect.anchoredPosition, controls.leftOnPos);
    controls.Show(false, true, false);
    EXPECT_EQ(leftRect.anchoredPosition, controls.leftOffPos);
    // A hidden plate must not go on catching touches.
    EXPECT_FALSE(leftImage.raycastTarget);
}

} // namespace
} // namespace Korvella::Core::testing
