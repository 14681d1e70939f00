// Animator timed events fire in the frame their time is reached, on game or real time.
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace engine;

// Two states shared by the tests below: Idle waits, Pop lasts one second and then goes to Idle
// through its next field. Setting Show to true leads from Idle to Pop; Play("Pop") gets there
// without the parameter.
std::shared_ptr<AnimatorController> PopController() {
    auto c = std::make_shared<AnimatorController>();
    c->defaultState = "Idle";
    c->parameters = {{"Show", false}};
    AnimatorState idle;
    idle.name = "Idle";
    AnimatorState pop;
    pop.name = "Pop";
    pop.duration = 1;
    // Hit is halfway through and Done falls exactly on the end, so the last event has to fire even
    // though the state is left at that time.
    pop.events = {{0.5f, "Hit", "", 0, 0}, {1.0f, "Done", "", 0, 0}};
    pop.next = "Idle";
    c->states = {idle, pop};
    c->transitions = {{"Idle", "Pop", "Show", true}};
    return c;
}

// A frame of -1 means the event has not fired, since the counted frames start at 1.
struct Counter {
    int frame = -1;
    int calls = 0;
};

TEST(Animator, TimedEventsFireAtTheRightFrame) {
    struct Case {
        float timeScale;
        AnimatorUpdateMode mode;
        int hitFrame, doneFrame;
    };
    // Frames are 1/60 s. Hit at 0.5 s is frame 30 at normal speed; at a scale of 0.05 it takes 0.5
    // / 0.05 = 10 s, or 600 frames, and Done takes 1200. Unscaled time ignores the scale and gives
    // 30 and 60 again.
    const Case cases[] = {
        {1.0f, AnimatorUpdateMode::Normal, 30, 60},
        {0.05f, AnimatorUpdateMode::Normal, 600, 1200},
        {0.05f, AnimatorUpdateMode::UnscaledTime, 30, 60},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        engine::testing::World world;
        Time::timeScale = c.timeScale;
        auto& animator = GameObject::Create("Marker").AddComponent<Animator>();
        animator.SetController(PopController());
        animator.updateMode = c.mode;
        Counter hit, done;
        // The handlers capture this variable by reference and the loop below counts with it, so
        // each handler sees the number of the frame it fires in.
        int frame = 0;
        auto t1 = animator.On("Hit", [&](const AnimationEventData&) { hit.frame = frame; ++hit.calls; });
        auto t2 = animator.On("Done", [&](const AnimationEventData&) { done.frame = frame; ++done.calls; });
        animator.Play("Pop");
        // Five frames past the end give a repeated Hit the chance to show and let the animator
        // settle in Idle. Show is still false, so Idle does not lead back to Pop.
        for (frame = 1; frame <= c.doneFrame + 5; ++frame) world.Frame(1.0f / 60.0f);
        // The scale is global, so it is put back before the checks and does not leak into later
        // tests.
        Time::timeScale = 1;
        EXPECT_EQ(hit.frame, c.hitFrame);
        EXPECT_EQ(done.frame, c.doneFrame);
        EXPECT_EQ(hit.calls, 1);
        EXPECT_EQ(animator.currentState(), "Idle");   // moved on after the end
    }
}

TEST(Animator, BoolParameterStartsTheStateAndSpeedScalesIt) {
    engine::testing::World world;
    auto& animator = GameObject::Create("Popup").AddComponent<Animator>();
    animator.SetController(PopController());
    animator.speed = 2;
    int hits = 0;
    auto token = animator.On("Hit", [&](const AnimationEventData&) { ++hits; });
    // While Show is false the animator stays in its default state, however many frames pass.
    world.Frames(5);
    EXPECT_EQ(animator.currentState(), "Idle");
    // The change is picked up in the next frame, and that frame already counts towards the new
    // state: 1 + 14 frames at 2/60 s each make 0.5 s, the time of Hit.
    animator.SetBool("Show", true);
    world.Frame();
    EXPECT_EQ(animator.currentState(), "Pop");
    world.Frames(14);   // 15 frames at double speed: 0.5 s of the state
    EXPECT_EQ(hits, 1);
}

TEST(Animator, DisabledAnimatorHoldsItsEvents) {
    engine::testing::World world;
    auto& animator = GameObject::Create("Gift").AddComponent<Animator>();
    animator.SetController(PopController());
    int hits = 0;
    auto token = animator.On("Hit", [&](const AnimationEventData&) { ++hits; });
    animator.Play("Pop");
    // Disabled right after Play, before any frame has advanced the state. The 60 frames that
    // follow would otherwise be enough for both events.
    animator.SetEnabled(false);
    world.Frames(60);
    EXPECT_EQ(hits, 0);
    animator.SetEnabled(true);
    // Thirty frames are just the 0.5 s that Hit needs, so none of the disabled time may have been
    // counted, and the event must not be lost either.
    world.Frames(30);
    EXPECT_EQ(hits, 1);
}

TEST(Animator, UnhandledEventAndUnknownStateAreWarnings) {
    engine::testing::World world;
    engine::testing::LogCapture log;
    auto& animator = GameObject::Create("Bird").AddComponent<Animator>();
    animator.SetController(PopController());
    animator.Play("Fly");
    EXPECT_TRUE(log.Contains("no state 'Fly'"));
    animator.Play("Pop");
    // Forty frames are about 0.67 s: past Hit at 0.5 s, short of Done at 1 s.
    world.Frames(40);
    EXPECT_TRUE(log.Contains("Animation event 'Hit' on 'Bird' has no handler"));
}

TEST(Animator, ControllerAndCurvesFromJson) {
    engine::testing::World world;
    auto folder = world.folder() / "assets";
    std::filesystem::create_directories(folder / "Animations");
    // The first transition leaves out "from" and still has to lead out of Hidden. The event lies
    // at the very end of the Show state, together with the last key of the scale curve.
    std::ofstream(folder / "Animations" / "Popup.json") << R"({
        "defaultState": "Hidden",
        "parameters": [ { "name": "Show" } ],
        "states": [
            { "name": "Hidden" },
            { "name": "Show", "duration": 0.5,
              "events": [ { "time": 0.5, "function": "Anim_OnShown" } ],
              "curves": [ { "property": "scale", "curve": { "keys": [[0, 0], [0.5, 1]] } } ] } ],
        "transitions": [ { "to": "Show", "parameter": "Show", "value": true },
                         { "from": "Show", "to": "Hidden", "parameter": "Show", "value": false } ]
    })";
    // The asset root is global. It is restored right after the load, before any check, and the
    // cache is cleared so that later tests do not get this controller for the same path.
    auto previous = Assets::root();
    Assets::SetRoot(folder);
    auto controller = Assets::Load<AnimatorController>("Animations/Popup");
    Assets::SetRoot(previous);
    Assets::ClearCache();

    auto& animator = GameObject::Create("View").AddComponent<Animator>();
    animator.SetController(controller);
    bool shown = false;
    auto token = animator.On("Anim_OnShown", [&](const AnimationEventData&) { shown = true; });
    animator.SetBool("Show", true);
    // Fifteen frames are 0.25 s, half of the state, so the scale should be 0.5. The tolerance of
    // 0.02 is less than the 1/30 the curve climbs in one frame, so being a frame off would show.
    world.Frames(15);
    EXPECT_NEAR(animator.transform().localScale.x, AnimationCurve::Linear(0, 0, 0.5f, 1).Evaluate(0.25f), 0.02f);
    EXPECT_FALSE(shown);
    world.Frames(15);
    EXPECT_TRUE(shown);
    // The Show state names no next state; it is the parameter going back to false that returns the
    // animator to Hidden.
    animator.SetBool("Show", false);
    world.Frame();
    EXPECT_EQ(animator.currentState(), "Hidden");
}

// A looping state that holds the scale of "Panel/Icon" at `value`.
std::shared_ptr<AnimatorController> IconScale(float value) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorState hold;
    hold.name = "Hold";
    hold.duration = 1;
    hold.loop = true;
    // Both keys have the same value, so the result does not depend on how far the state has run.
    // Each test step can expect the exact number after one frame.
    hold.curves = {{"scale", "Panel/Icon", AnimationCurve::Linear(0, value, 1, value)}};
    c->states = {hold};
    return c;
}

// The curve's target is found again after the first frame: the object it names changes as
// children are renamed, added, moved or destroyed, and as the controller changes.
TEST(Animator, CurveTargetFollowsTheHierarchy) {
    engine::testing::World world;
    auto& view = GameObject::Create("View");
    auto& panel = GameObject::Create("Panel", &view.transform());
    auto& icon = GameObject::Create("Icon", &panel.transform());
    auto& animator = view.AddComponent<Animator>();
    // Nobody calls Play and the controller names no default state; the first frame has to run Hold
    // all the same.
    animator.SetController(IconScale(2));
    world.Frame();
    EXPECT_FLOAT_EQ(icon.transform().localScale.x, 2);

    icon.name = "Old Icon";                     // renamed away: no longer driven
    // Set to 1 by hand: if the old object were still driven, the next frame would make it 2 again.
    icon.transform().localScale = {1, 1, 1};
    // Created under another name and renamed afterwards, so the search has to notice a rename and
    // not just a new child.
    auto& second = GameObject::Create("Spare", &panel.transform());
    second.name = "Icon";                       // another child takes the name
    world.Frame();
    EXPECT_FLOAT_EQ(icon.transform().localScale.x, 1);
    EXPECT_FLOAT_EQ(second.transform().localScale.x, 2);

    // For a moment two children are called "Panel". The icon under the second one becomes the
    // target only once the first has left.
    auto& other = GameObject::Create("Panel", &view.transform());
    auto& moved = GameObject::Create("Icon", &other.transform());
    panel.transform().SetParent(nullptr);      // the first "Panel" leaves: the new one is found
    second.transform().localScale = {1, 1, 1};
    world.Frame();
    EXPECT_FLOAT_EQ(second.transform().localScale.x, 1);
    EXPECT_FLOAT_EQ(moved.transform().localScale.x, 2);

    animator.SetController(IconScale(3));       // a new controller: its own curves apply
    world.Frame();
    EXPECT_FLOAT_EQ(moved.transform().localScale.x, 3);

    // The path now ends at a panel without children, and the frame has to pass with no target at
    // all.
    GameObject::DestroyImmediate(&moved);       // nothing left to drive: no crash, no write
    world.Frame();
    EXPECT_EQ(other.transform().childCount(), 0);
}

TEST(AnimationCurve, EvaluatesBetweenAndBeyondKeys) {
    // Each key is time, value and two tangents. Outside the keys the end values hold: 1 at time -1
    // and 1 at time 2. At 0.25 the result is midway between 1 and 1.3, which is 1.15.
    AnimationCurve pop({{0, 1, 0, 0}, {0.5f, 1.3f, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(pop.Evaluate(-1), 1);
    EXPECT_FLOAT_EQ(pop.Evaluate(0.5f), 1.3f);
    EXPECT_FLOAT_EQ(pop.Evaluate(2), 1);
    EXPECT_FLOAT_EQ(pop.Evaluate(0.25f), 1.15f);   // flat tangents: halfway in value at halfway in time
    // A quarter of the way from 0 to 4 is 1.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 0, 2, 4).Evaluate(0.5f), 1);
    // A curve without keys gives 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
}

} // namespace
