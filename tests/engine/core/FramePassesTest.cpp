// The per-step passes pass over behaviours that have no callback for them: the ones that do
// are still called every step, in enable order, however sparse they are in the list.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

using engine::GameObject;

namespace {

std::vector<std::string>* g_calls = nullptr;
void Note(const std::string& label, const char* what) {
    if (g_calls) g_calls->push_back(label + "." + what);
}

// Has all three per-step callbacks.
class Stepper : public engine::Behaviour {
public:
    explicit Stepper(std::string label) : label_(std::move(label)) {}
    void FixedUpdate() override { Note(label_, "Fixed"); }
    void Update() override { Note(label_, "Update"); }
    void LateUpdate() override { Note(label_, "Late"); }

private:
    std::string label_;
};

// Only Update; inherits the others' empty defaults.
class Updater : public engine::Behaviour {
public:
    explicit Updater(std::string label) : label_(std::move(label)) {}
    void Update() override { Note(label_, "Update"); }

private:
    std::string label_;
};

// A middle class with no per-step callback of its own, and one below it that has Late.
class Quiet : public engine::Behaviour {};
class LateBelowQuiet : public Quiet {
public:
    explicit LateBelowQuiet(std::string label) : label_(std::move(label)) {}
    void LateUpdate() override { Note(label_, "Late"); }

private:
    std::string label_;
};

// Updates until told to rest; woken by whoever holds it, from any callback.
class Sleeper : public engine::Behaviour {
public:
    explicit Sleeper(std::string label) : label_(std::move(label)) {}
    void Update() override { Note(label_, "Update"); }
    void LateUpdate() override { Note(label_, "Late"); }
    void Rest(bool resting) { RestInUpdate(resting); }

private:
    std::string label_;
};

// Wakes (or lays to rest) a sleeper from its own Update.
class Waker : public engine::Behaviour {
public:
    explicit Waker(std::string label) : label_(std::move(label)) {}
    void Update() override {
        Note(label_, "Update");
        if (wake) target->Rest(!*wake);
        wake.reset();
    }
    Sleeper* target = nullptr;
    std::optional<bool> wake;

private:
    std::string label_;
};

class FramePassesTest : public ::testing::Test {
protected:
    FramePassesTest() { g_calls = &calls; }
    ~FramePassesTest() override { g_calls = nullptr; }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    engine::testing::World world;
};

using Calls = std::vector<std::string>;

TEST_F(FramePassesTest, OnlyTheCallbacksAClassHasRunAndEveryFrame) {
    GameObject::Create("S").AddComponent<Stepper>("s");
    GameObject::Create("U").AddComponent<Updater>("u");
    GameObject::Create("L").AddComponent<LateBelowQuiet>("l");
    GameObject::Create("Q").AddComponent<Quiet>();
    const Calls frame{"s.Fixed", "s.Update", "u.Update", "s.Late", "l.Late"};
    for (int i = 0; i < 3; ++i) {   // the first frame learns what to pass over; the others use it
        world.Frame(0.02f);
        EXPECT_EQ(Take(), frame) << "frame " << i;
    }
}

TEST_F(FramePassesTest, SparseCallbacksInALongListKeepTheirOrder) {
    // 40 quiet behaviours with a few that update between them, across several words of the list.
    Calls expected;
    for (int i = 0; i < 40; ++i) {
        auto& object = GameObject::Create("B" + std::to_string(i));
        if (i == 0 || i == 7 || i == 8 || i == 23 || i == 39) {
            object.AddComponent<Updater>(std::to_string(i));
            expected.push_back(std::to_string(i) + ".Update");
        } else {
            object.AddComponent<Quiet>();
        }
    }
    world.Frame();
    EXPECT_EQ(Take(), expected);
    world.Frame();
    EXPECT_EQ(Take(), expected);
}

TEST_F(FramePassesTest, ReenabledAndLaterBehavioursStillRun) {
    auto& a = GameObject::Create("A").AddComponent<Stepper>("a");
    for (int i = 0; i < 10; ++i) GameObject::Create("Q" + std::to_string(i)).AddComponent<Quiet>();
    world.Frame(0.02f);
    Take();
    a.SetEnabled(false);
    world.Frame(0.02f);
    EXPECT_EQ(Take(), Calls{});
    a.SetEnabled(true);   // goes to the end of the list, behind the quiet ones
    GameObject::Create("U").AddComponent<Updater>("u");
    world.Frame(0.02f);
    EXPECT_EQ(Take(), (Calls{"a.Fixed", "a.Update", "u.Update", "a.Late"}));
}

TEST_F(FramePassesTest, BehavioursDisabledOneFrameApartLeaveExactlyTheirOwnPlaces) {
    // After the list closes the first gap, the behaviours behind it answer to their new places.
    std::vector<Updater*> updaters;
    for (int i = 0; i < 12; ++i)
        updaters.push_back(&GameObject::Create("U" + std::to_string(i)).AddComponent<Updater>(std::to_string(i)));
    auto expect = [&](std::initializer_list<int> gone) {
        Calls want;
        for (int i = 0; i < 12; ++i)
            if (std::find(gone.begin(), gone.end(), i) == gone.end()) want.push_back(std::to_string(i) + ".Update");
        return want;
    };
    world.Frame();
    Take();
    updaters[3]->SetEnabled(false);
    world.Frame();
    EXPECT_EQ(Take(), expect({3}));
    updaters[9]->SetEnabled(false);
    updaters[1]->SetEnabled(false);
    world.Frame();
    EXPECT_EQ(Take(), expect({1, 3, 9}));
    updaters[11]->SetEnabled(false);
    world.Frame();
    EXPECT_EQ(Take(), expect({1, 3, 9, 11}));
}

TEST_F(FramePassesTest, GapsClosedAcrossALongListKeepEachPassInOrder) {
    // 150 behaviours, more than two words of the passes' bookkeeping: steppers at every fifth
    // place, updaters at every seventh, quiet ones between. Removing some on both sides of the
    // word seams and closing the gaps must leave every pass with the rest, in their old order;
    // one enabled again joins each of its passes at the end.
    std::vector<engine::Behaviour*> all;
    for (int i = 0; i < 150; ++i) {
        auto& object = GameObject::Create("B" + std::to_string(i));
        if (i % 5 == 0) all.push_back(&object.AddComponent<Stepper>(std::to_string(i)));
        else if (i % 7 == 0) all.push_back(&object.AddComponent<Updater>(std::to_string(i)));
        else all.push_back(&object.AddComponent<Quiet>());
    }
    std::vector<int> order(150);   // the enable order of the ones enabled
    for (int i = 0; i < 150; ++i) order[size_t(i)] = i;
    auto expected = [&] {
        Calls fixed, update, late;
        for (int i : order) {
            std::string label = std::to_string(i);
            if (i % 5 == 0) fixed.push_back(label + ".Fixed"), late.push_back(label + ".Late");
            if (i % 5 == 0 || i % 7 == 0) update.push_back(label + ".Update");
        }
        Calls frame = fixed;
        frame.insert(frame.end(), update.begin(), update.end());
        frame.insert(frame.end(), late.begin(), late.end());
        return frame;
    };
    world.Frame(0.02f);
    EXPECT_EQ(Take(), expected());

    struct Step { const char* name; std::vector<int> disable, enable; };
    const Step steps[] = {
        {"around the first seam", {63, 64, 65}, {}},
        {"the first and around the second seam", {0, 127, 128}, {}},
        {"scattered, with the last", {5, 70, 140, 149}, {}},
        {"a run at the start", {1, 2, 3, 4, 6, 7, 8, 9, 10}, {}},
        {"two enabled again", {}, {65, 70}},
        {"removed and enabled again in one frame", {65, 35}, {35}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        for (int i : step.disable) {
            all[size_t(i)]->SetEnabled(false);
            std::erase(order, i);
        }
        for (int i : step.enable) {
            all[size_t(i)]->SetEnabled(true);
            order.push_back(i);
        }
        world.Frame(0.02f);   // the gaps close at this frame's end
        EXPECT_EQ(Take(), expected());
        world.Frame(0.02f);
        EXPECT_EQ(Take(), expected());
    }
}

TEST_F(FramePassesTest, ARestingBehaviourMissesOnlyItsUpdateAndWakesInItsOwnPlace) {
    auto& before = GameObject::Create("W1").AddComponent<Waker>("w1");
    for (int i = 0; i < 9; ++i) GameObject::Create("Q" + std::to_string(i)).AddComponent<Quiet>();
    auto& sleeper = GameObject::Create("S").AddComponent<Sleeper>("s");
    auto& after = GameObject::Create("W2").AddComponent<Waker>("w2");
    before.target = after.target = &sleeper;
    world.Frame();
    EXPECT_EQ(Take(), (Calls{"w1.Update", "s.Update", "w2.Update", "s.Late"}));

    struct Case { const char* name; std::optional<bool> early, late; Calls frame, next; };
    const Case cases[] = {
        // Laid to rest after its turn: this frame ran it, the next passes over its Update only.
        {"rests late", {}, false, {"w1.Update", "s.Update", "w2.Update", "s.Late"}, {"w1.Update", "w2.Update", "s.Late"}},
        // Woken before its turn: it runs in this very frame, where it always stood.
        {"woken early", true, {}, {"w1.Update", "s.Update", "w2.Update", "s.Late"}, {"w1.Update", "s.Update", "w2.Update", "s.Late"}},
        // Laid to rest before its turn: passed over at once.
        {"rests early", false, {}, {"w1.Update", "w2.Update", "s.Late"}, {"w1.Update", "w2.Update", "s.Late"}},
        // Woken after its turn: runs from the next frame.
        {"woken late", {}, true, {"w1.Update", "w2.Update", "s.Late"}, {"w1.Update", "s.Update", "w2.Update", "s.Late"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        before.wake = c.early;
        after.wake = c.late;
        world.Frame();
        EXPECT_EQ(Take(), c.frame);
        world.Frame();
        EXPECT_EQ(Take(), c.next);
    }

    // Rest outlives a disable: enabled again it still rests, behind the others, till woken.
    sleeper.Rest(true);
    sleeper.SetEnabled(false);
    sleeper.SetEnabled(true);
    world.Frame();
    EXPECT_EQ(Take(), (Calls{"w1.Update", "w2.Update", "s.Late"}));
    sleeper.Rest(false);
    world.Frame();
    EXPECT_EQ(Take(), (Calls{"w1.Update", "w2.Update", "s.Update", "s.Late"}));
}

} // namespace
