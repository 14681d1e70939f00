// A component that destroys its own object (or itself) from Awake, OnEnable or Start, however
// the engine came to call it: the rest of the world carries on and nothing reads freed memory
// (the sanitizer run of the suite checks the latter).
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <tuple>

using engine::GameObject;

namespace {

// Which of the three callbacks carries out the destruction. The enumerators of this and the next
// three enums also supply the parts of each test name, through the Name overloads below.
enum class Hook { Awake, OnEnable, Start };
enum class Target { Object, Component };
enum class How { Destroy, DestroyImmediate };
// How the engine comes to wake the component.
enum class Entry { AddComponent, AddComponentInAFrame, SceneBuilder, Template, Activation };

const char* Name(Hook h) { return h == Hook::Awake ? "Awake" : h == Hook::OnEnable ? "OnEnable" : "Start"; }
const char* Name(Target t) { return t == Target::Object ? "Object" : "Component"; }
const char* Name(How h) { return h == How::Destroy ? "Destroy" : "DestroyImmediate"; }
const char* Name(Entry e) {
    switch (e) {
    case Entry::AddComponent: return "AddComponent";
    case Entry::AddComponentInAFrame: return "AddComponentInAFrame";
    case Entry::SceneBuilder: return "SceneBuilder";
    case Entry::Template: return "Template";
    case Entry::Activation: return "Activation";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a new Entry
    // needs its own case here or its tests would get "?" in their names.
    return "?";
}

struct Plan {
    Hook hook;
    Target target;
    How how;
};

// Destroys its object or itself from the one hook that the plan selects. Each hook compares itself
// with plan.hook, so the other two do nothing even when the engine calls them.
class Destroyer : public engine::Behaviour {
public:
    explicit Destroyer(Plan p) : plan(p) {}
    void Awake() override { if (plan.hook == Hook::Awake) Go(); }
    void OnEnable() override { if (plan.hook == Hook::OnEnable) Go(); }
    void Start() override { if (plan.hook == Hook::Start) Go(); }
    Plan plan;

private:
    void Go() {
        // The cast gives both branches a common type: a GameObject pointer and a Destroyer pointer
        // do not convert to each other, but both convert to Object.
        engine::Object* what = plan.target == Target::Object ? static_cast<engine::Object*>(&gameObject()) : this;
        // The call is the last thing done here. No member is read after it, because the immediate
        // form may already have ended this component.
        if (plan.how == How::Destroy) GameObject::Destroy(what);
        else GameObject::DestroyImmediate(what);
    }
};

// Counts its updates; it sits beside the destroyer, or on an object of its own.
class Counter : public engine::Behaviour {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

// Builds the victim: a Destroyer, then a Counter, on one object.
void FillVictim(GameObject& victim, Plan plan) {
    // With an Awake plan the object may already be destroyed when this call returns, and the
    // Counter is then added to it all the same. The order matters: the Counter has to arrive after
    // the Destroyer has had its chance to act.
    victim.AddComponent<Destroyer>(plan);
    victim.AddComponent<Counter>();
}

// Adds the victim from inside a frame.
class Spawner : public engine::Behaviour {
public:
    explicit Spawner(Plan p) : plan(p) {}
    void Update() override {
        if (done) return;
        // Set before the victim is built, so one spawner makes one victim however many frames
        // follow.
        done = true;
        FillVictim(GameObject::Create("victim"), plan);
    }
    Plan plan;
    bool done = false;
};

using Case = std::tuple<Entry, Hook, Target, How>;

class SelfDestructionTest : public ::testing::TestWithParam<Case> {};

// Looks at the roots first, then asks each root for a child of that name, because the Template and
// Activation entries build the victim under a "holder". Gives null when no victim is left.
GameObject* FindVictim(engine::Runtime& runtime) {
    for (auto* root : runtime.roots()) {
        if (root->name == "victim") return root;
        if (auto* child = root->transform().Find("victim")) return &child->gameObject();
    }
    return nullptr;
}

TEST_P(SelfDestructionTest, TheWorldCarriesOnAndOnlyTheTargetGoes) {
    auto [entry, hook, target, how] = GetParam();
    const Plan plan{hook, target, how};
    engine::testing::World world;
    auto& witness = GameObject::Create("witness").AddComponent<Counter>();
    // The SceneBuilder entry loads a scene after the witness is made, and the witness has to
    // outlive that load to be counted at the end.
    GameObject::DontDestroyOnLoad(&witness);

    switch (entry) {
    case Entry::AddComponent: FillVictim(GameObject::Create("victim"), plan); break;
    case Entry::AddComponentInAFrame: GameObject::Create("spawner").AddComponent<Spawner>(plan); break;
    case Entry::SceneBuilder:
        // The plan is captured by value, so the registered builder keeps no reference to this
        // test's locals.
        engine::Scenes::Register("SelfDestruction", [plan] { FillVictim(GameObject::Create("victim"), plan); });
        world.LoadScene("SelfDestruction");
        break;
    case Entry::Template:
        GameObject::Instantiate([plan](GameObject& root) { FillVictim(GameObject::Create("victim", &root.transform()), plan); },
                                nullptr, "holder");
        break;
    case Entry::Activation: {
        auto& holder = GameObject::Create("holder");
        // The holder is switched off before the victim is filled, so that SetActive(true) below is
        // what wakes the Destroyer.
        holder.SetActive(false);
        FillVictim(GameObject::Create("victim", &holder.transform()), plan);
        holder.SetActive(true);
        break;
    }
    }
    // Several frames leave room for the spawner's Update, for Start and for a deferred Destroy to
    // take effect before anything is checked.
    world.Frames(3);

    GameObject* victim = FindVictim(world.runtime());
    if (target == Target::Object) {
        EXPECT_EQ(victim, nullptr);
    } else {
        ASSERT_NE(victim, nullptr);
        EXPECT_EQ(victim->GetComponent<Destroyer>(), nullptr);
        auto* counter = victim->GetComponent<Counter>();
        ASSERT_NE(counter, nullptr);
        // The sibling must have been updated, not merely have survived the Destroyer's removal.
        EXPECT_GT(counter->updates, 0);
    }
    // Measured over one further frame: exactly one more update shows that the witness was neither
    // skipped nor called twice.
    int before = witness.updates;
    world.Frame();
    EXPECT_EQ(witness.updates, before + 1);
}

// A destroyed object that is handed a component later gives a dead one, never woken.
TEST(SelfDestruction, AComponentAddedToAnObjectThatDestroyedItselfArrivesDead) {
    engine::testing::World world;
    auto& victim = GameObject::Create("victim");
    victim.AddComponent<Destroyer>(Plan{Hook::Awake, Target::Object, How::DestroyImmediate});
    // The victim reference is still used after DestroyImmediate, so the object's memory must stay
    // valid here even though the object counts as destroyed.
    auto& late = victim.AddComponent<Counter>();
    EXPECT_TRUE(victim.IsDestroyed());
    EXPECT_TRUE(late.IsDestroyed());
    world.Frames(2);
    EXPECT_EQ(FindVictim(world.runtime()), nullptr);
}

// The product of 5 entries, 3 hooks, 2 targets and 2 ways to destroy gives 60 cases.
INSTANTIATE_TEST_SUITE_P(
    EveryWayIn, SelfDestructionTest,
    ::testing::Combine(::testing::Values(Entry::AddComponent, Entry::AddComponentInAFrame, Entry::SceneBuilder, Entry::Template,
                                         Entry::Activation),
                       ::testing::Values(Hook::Awake, Hook::OnEnable, Hook::Start),
                       ::testing::Values(Target::Object, Target::Component), ::testing::Values(How::Destroy, How::DestroyImmediate)),
    [](const ::testing::TestParamInfo<Case>& info) {
        const Case& c = info.param;
        // Gives names such as Template_Awake_Object_Destroy. GoogleTest needs them to be unique
        // within the suite.
        return std::string(Name(std::get<0>(c))) + "_" + Name(std::get<1>(c)) + "_" + Name(std::get<2>(c)) + "_" + Name(std::get<3>(c));
    });

} // namespace
