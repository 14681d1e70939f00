// Routines: when each kind of wait ends, under slowed and frozen game time.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Routine;
using engine::Time;

namespace {

// Checks when a coroutine started on a behaviour resumes after each kind of wait, and what ends it
// early. The fixture owns a world, a host behaviour and a log; the routines write to the log or to
// a counter by reference while the test steps the world frame by frame. A routine runs up to its
// first wait inside the starting call, so counters already stand at one before the first frame.
class Host : public engine::Behaviour {};

struct RoutineTest : ::testing::Test {
    engine::testing::World world;
    // Uses the world, so it has to be declared after it: members are initialised in declaration
    // order.
    Host& host = GameObject::Create("host").AddComponent<Host>();
    std::vector<std::string> log;

    // Frame numbers at which `log` received `entry`.
    uint64_t FrameOf(const std::string& entry) {
        for (int i = 0; i < 2000; ++i) {
            if (std::find(log.begin(), log.end(), entry) != log.end()) return Time::frameCount;
            world.Frame();
        }
        return 0;
    }
};

// The coroutine keeps only a reference to the log across its waits, so the vector must outlive
// every resumption.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("first step");
    co_await engine::NextFrame{};
    log.push_back("second step");
}

TEST_F(RoutineTest, RunsToItsFirstWaitWhenStartedAndContinuesNextFrame) {
    host.StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"first step"}));
    world.Frame();
    EXPECT_EQ(log.size(), 2u);
}

Routine WaitGame(std::vector<std::string>& log, float s) {
    co_await engine::WaitForSeconds{s};
    log.push_back("done");
}
Routine WaitReal(std::vector<std::string>& log, float s) {
    co_await engine::WaitForSecondsRealtime{s};
    log.push_back("done");
}

// One row per clock and time scale. The scale slows or freezes waits on game time, while real time
// waits ignore it.
struct ClockCase {
    const char* name;
    float timeScale;
    bool realTime;
    // Frames of 1/60 s until a 1 s wait ends (0: never within 600 frames).
    int frames;
};

class RoutineClockTest : public RoutineTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(RoutineClockTest, OneSecondWaitEndsAfterTheFramesItsClockNeeds) {
    const ClockCase& c = GetParam();
    Time::timeScale = c.timeScale;
    host.StartRoutine(c.realTime ? WaitReal(log, 1.0f) : WaitGame(log, 1.0f));
    int frames = 0;
    // Stops at the first entry or after 600 frames, which is 10 s of real time. At a scale of 0.05
    // that is only 0.5 s of game time, so the one second wait is still pending.
    for (; frames < 600 && log.empty(); ++frames) world.Frame(1.0f / 60.0f);
    // An empty log means the wait never ended, which the table writes as 0 instead of the 600
    // frames counted.
    EXPECT_EQ(log.empty() ? 0 : frames, c.frames);
}

INSTANTIATE_TEST_SUITE_P(Clocks, RoutineClockTest,
                         ::testing::Values(ClockCase{"game_normal", 1.0f, false, 60},
                                           ClockCase{"game_slowed", 0.05f, false, 0},   // 20 s of real time
                                           ClockCase{"game_frozen", 0.0f, false, 0},
                                           ClockCase{"real_slowed", 0.05f, true, 60},
                                           ClockCase{"real_frozen", 0.0f, true, 60}),
                         [](auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, SlowedGameTimeStretchesTheWait) {
    Time::timeScale = 0.05f;
    host.StartRoutine(WaitGame(log, 0.1f));   // 2 s of real time
    // 1.9 s at a scale of 0.05 is 0.095 s of game time, just short of 0.1; the further 0.15 s
    // brings it to 0.1025.
    world.RunFor(1.9);
    EXPECT_TRUE(log.empty());
    world.RunFor(0.15);
    EXPECT_FALSE(log.empty());
}

TEST_F(RoutineTest, ZeroSecondWaitStillWaitsForTheNextFrame) {
    host.StartRoutine(WaitGame(log, 0));
    // Even a wait of zero suspends the routine, so nothing is logged before StartRoutine returns.
    EXPECT_TRUE(log.empty());
    world.Frame();
    EXPECT_FALSE(log.empty());
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner start");
    co_await engine::WaitForSeconds{0.5f};
    log.push_back("inner end");
}
Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer start");
    // Awaiting a routine starts it at once, up to its own first wait, and holds this one until the
    // inner has finished.
    co_await Inner(log);
    log.push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterContinues) {
    host.StartRoutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    // Runs a sixtieth of a second past the inner wait; the outer routine has to finish within the
    // same run.
    world.RunFor(0.5 + 1 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

Routine Predicate(std::vector<std::string>& log, bool& flag) {
    // The lambda captures the flag by reference, so a change the test makes between frames is seen
    // when the condition is next checked.
    co_await engine::WaitUntil{[&] { return flag; }};
    log.push_back("until");
    co_await engine::WaitWhile{[&] { return flag; }};
    log.push_back("while");
}

TEST_F(RoutineTest, PredicateWaitsFollowTheirCondition) {
    bool flag = false;
    host.StartRoutine(Predicate(log, flag));
    world.Frames(3);
    EXPECT_TRUE(log.empty());
    flag = true;
    world.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"until"}));
    world.Frames(3);
    flag = false;
    world.Frame();
    EXPECT_EQ(log.size(), 2u);
}

class PhaseProbe : public engine::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void LateUpdate() override { log->push_back("LateUpdate"); }
};

Routine EndOfFrame(std::vector<std::string>& log) {
    co_await engine::WaitForEndOfFrame{};
    log.push_back("end of frame");
    // Asked for at the end of a frame, this wait lasts until the end of the following one and does
    // not finish on the spot.
    co_await engine::WaitForEndOfFrame{};
    log.push_back("end of next frame");
}

TEST_F(RoutineTest, EndOfFrameWaitEndsAfterLateUpdateOfTheSameFrame) {
    auto& probe = GameObject::Create("probe").AddComponent<PhaseProbe>();
    probe.log = &log;
    world.Frame();
    // Drops the LateUpdate of the frame run before the routine started, so the expected lists
    // begin with the frame after it.
    log.clear();
    host.StartRoutine(EndOfFrame(log));
    world.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"LateUpdate", "end of frame"}));
    world.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"LateUpdate", "end of frame", "LateUpdate", "end of next frame"}));
}

Routine Fixed(int& steps) {
    for (;;) {
        co_await engine::WaitForFixedUpdate{};
        ++steps;
    }
}

TEST_F(RoutineTest, FixedStepWaitEndsOncePerFixedStep) {
    int steps = 0;
    host.StartRoutine(Fixed(steps));
    // The 60 frames outnumber the 50 fixed steps, so a routine resumed once per frame would give a
    // different count.
    world.RunFor(1.0, 1.0f / 60.0f);   // 50 steps of 0.02 s in a second of game time
    EXPECT_EQ(steps, 50);
}

Routine Forever(int& counter) {
    for (;;) {
        ++counter;
        co_await engine::NextFrame{};
    }
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectsDeactivationOrDestructionButNotADisable) {
    int counter = 0;
    host.StartRoutine(Forever(counter));
    host.SetEnabled(false);
    world.Frame();
    // One count comes from the start and one from the frame run after the disable.
    EXPECT_EQ(counter, 2) << "disabling the behaviour does not stop its routines";
    host.gameObject().SetActive(false);
    world.Frames(3);
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(world.runtime().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    engine::testing::LogCapture capture;
    host.gameObject().SetActive(false);
    int counter = 0;
    // A refused start still returns a handle, one that reads as not running. The body is never
    // entered, so even the increment before its first wait is missing.
    auto handle = host.StartRoutine(Forever(counter));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(capture.Contains("Routine couldn't be started because the object 'host' is inactive"));
}

TEST_F(RoutineTest, HandleStopsTheRoutineAndReadsAsEnded) {
    int counter = 0;
    auto handle = host.StartRoutine(Forever(counter));
    EXPECT_TRUE(handle.IsRunning());
    handle.Stop();
    world.Frames(2);
    // The single count dates from the start; the two frames after Stop add nothing.
    EXPECT_EQ(counter, 1);
    EXPECT_FALSE(handle.IsRunning());
}

Routine StopsItself(engine::Behaviour& owner, int& counter) {
    ++counter;
    owner.StopAllRoutines();   // takes effect at this routine's next wait
    ++counter;
    co_await engine::NextFrame{};
    ++counter;
}

TEST_F(RoutineTest, StoppingItselfEndsAtTheNextWait) {
    int counter = 0;
    host.StartRoutine(StopsItself(host, counter));
    world.Frames(2);
    // Both increments around the stop request happen, the one behind the wait does not.
    EXPECT_EQ(counter, 2);
}

Routine DestroysItsOwner(engine::Behaviour& owner, std::vector<std::string>& log) {
    co_await engine::NextFrame{};
    // Called within a frame, this leaves the owner alive until the frame ends, so the next line
    // still runs; the wait after it is never resumed.
    GameObject::Destroy(&owner.gameObject());
    log.push_back("still running after Destroy");
    co_await engine::NextFrame{};
    log.push_back("never");
}

TEST_F(RoutineTest, DestroyingItsOwnObjectEndsTheRoutineSafely) {
    host.StartRoutine(DestroysItsOwner(host, log));
    world.Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"still running after Destroy"}));
}

Routine Throws(std::vector<std::string>& log) {
    // Waiting first makes the exception surface while a frame resumes the routine, not inside
    // StartRoutine.
    co_await engine::NextFrame{};
    throw std::runtime_error("boom");
    log.push_back("never");
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    engine::testing::LogCapture capture;
    int counter = 0;
    host.StartRoutine(Throws(log));
    host.StartRoutine(Forever(counter));
    world.Frames(2);
    EXPECT_TRUE(capture.Contains("Routine failed: boom"));
    // One count from the start and one from each of the two frames: the other routine's failure
    // costs this one no turn.
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(world.runtime().runningRoutineCount(), 1u);
}

TEST_F(RoutineTest, OwnerlessRoutineSurvivesSceneLoads) {
    engine::Scenes::Register("Empty", [] {});
    int counter = 0;
    // With no behaviour as owner, no object's destruction ends it. The count is 1 from the start
    // plus 2 frames, so the scene load itself resumes nothing.
    engine::Routines::Start(Forever(counter));
    world.LoadScene("Empty");
    world.Frames(2);
    EXPECT_EQ(counter, 3);
}

} // namespace
