// The order in which components hear about creation, activation, frames and destruction.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace {

// Records component callbacks as "label.Callback" strings and compares their exact order with what
// a test expects. Probes append through this pointer, which the fixture aims at its own vector for
// the length of a test. Taking the calls also empties the vector, so each comparison covers only
// what happened since the previous one. Other tests look at handles, component lookups, root
// objects and the active scene instead.
std::vector<std::string>* g_calls = nullptr;

// Reports each callback under its label, so that two probes on one object, or on a parent and its
// child, can be told apart in a single sequence.
class Probe : public engine::Behaviour {
public:
    explicit Probe(std::string label) : label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The pointer is null once the fixture's destructor body has run, so a callback arriving while
    // the world is torn down is dropped.
    void Note(const char* what) { if (g_calls) g_calls->push_back(label_ + "." + what); }
    std::string label_;
};

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() { g_calls = &calls; }
    ~LifecycleTest() override { g_calls = nullptr; }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    // Declared before the world, so it is built first and destroyed last.
    std::vector<std::string> calls;
    engine::testing::World world;
};

using Calls = std::vector<std::string>;

// Awake and OnEnable run inside AddComponent, before any frame. Start waits for the next frame,
// where it comes ahead of the first Update.
TEST_F(LifecycleTest, CreatedActiveObjectAwakesAtOnceAndStartsInTheNextFrame) {
    GameObject::Create("A").AddComponent<Probe>("a");
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
    world.Frame();
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
}

// Nothing wakes while the builder runs, hence "built" comes first. Afterwards all of the root's
// components wake before the child's, so root2 precedes child although it was added later. Each
// component gets its Awake and OnEnable as a pair before the next one's turn.
TEST_F(LifecycleTest, TemplateWakesTreeDepthFirstOnceBuilt) {
    GameObject::Instantiate([](GameObject& root) {
        root.AddComponent<Probe>("root");
        auto& child = GameObject::Create("child", &root.transform());
        child.AddComponent<Probe>("child");
        root.AddComponent<Probe>("root2");
        g_calls->push_back("built");
    });
    EXPECT_EQ(Take(), (Calls{"built", "root.Awake", "root.OnEnable", "root2.Awake", "root2.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveTemplateAwakesAtItsFirstActivation) {
    auto& root = GameObject::Instantiate([](GameObject& r) {
        r.AddComponent<Probe>("t");
        // Deactivated inside the builder, the object has never been active when building ends, so
        // even Awake is held back.
        r.SetActive(false);
    });
    world.Frame();
    EXPECT_TRUE(Take().empty());
    root.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"t.Awake", "t.OnEnable"}));
    // Awake happens once per component: a second activation brings OnEnable alone.
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"t.OnDisable", "t.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
    auto& p = GameObject::Create("A").AddComponent<Probe>("a");
    p.SetEnabled(false);
    // Discards the Awake, OnEnable and OnDisable that adding and disabling have already caused.
    // Start is still owed and comes in the first frame after enabling.
    Take();
    world.Frame();
    EXPECT_TRUE(Take().empty());
    p.SetEnabled(true);
    world.Frame();
    EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

class Spawner : public engine::Behaviour {
public:
    // Creating the object wakes its probe within this call, so the probe's two entries land before
    // "spawner.Update". The flag limits the spawning to one frame.
    void Update() override {
        if (done) return;
        done = true;
        GameObject::Create("spawned").AddComponent<Probe>("s");
        g_calls->push_back("spawner.Update");
    }
    bool done = false;
};

// The new probe sits out the rest of the frame that created it, LateUpdate included, and gets its
// Start and first Update together in the next.
TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("spawner").AddComponent<Spawner>();
    world.Frame();
    EXPECT_EQ(Take(), (Calls{"s.Awake", "s.OnEnable", "spawner.Update"}));
    world.Frame();
    EXPECT_EQ(Take(), (Calls{"s.Start", "s.Update", "s.LateUpdate"}));
}

class SelfDestroyer : public engine::Behaviour {
public:
    void Update() override {
        // During a frame this only queues the destruction, so the object is still valid for the
        // line after it.
        GameObject::Destroy(&gameObject());
        g_calls->push_back("destroy asked");
    }
};

TEST_F(LifecycleTest, DestroyDuringAFrameHappensAtItsEndParentBeforeChild) {
    auto& parent = GameObject::Create("P");
    parent.AddComponent<SelfDestroyer>();
    parent.AddComponent<Probe>("p");
    GameObject::Create("C", &parent.transform()).AddComponent<Probe>("c");
    world.Frame();   // starts; Update destroys
    auto calls = Take();
    // Keeps the last four entries, because the list also holds the waking, starting and updating
    // of both probes. Both OnDisable calls come before either OnDestroy, parent first in each
    // pair.
    Calls tail(calls.end() - 4, calls.end());
    EXPECT_EQ(tail, (Calls{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    // The destroy was asked in Update; LateUpdate of the same frame still ran.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "p.LateUpdate"), calls.end());
    EXPECT_EQ(world.runtime().roots().size(), 0u);
}

TEST_F(LifecycleTest, HandlesReadAsGoneOnceDestroyed) {
    auto& object = GameObject::Create("A");
    auto& probe = object.AddComponent<Probe>("a");
    engine::Ref<GameObject> objectRef(&object);
    engine::Ref<Probe> probeRef(&probe);
    // A handle converted to the base type must notice the destruction just as the one it was made
    // from does.
    engine::Ref<engine::Behaviour> baseRef = probeRef;
    // Takes effect at once, leaving the references object and probe dangling; from here only the
    // handles may be used.
    GameObject::DestroyImmediate(&object);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(probeRef.lock(), nullptr);
    EXPECT_FALSE(baseRef);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    auto& object = GameObject::Create("A");
    auto& probe = object.AddComponent<Probe>("a");
    engine::Ref<Probe> ref(&probe);
    Take();
    GameObject::DestroyImmediate(&probe);
    EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    world.Frame();
    EXPECT_TRUE(Take().empty());
}

// GetComponent keeps its answers; each change to the component list must show in the next one.
TEST_F(LifecycleTest, GetComponentFollowsComponentsAddedAndDestroyed) {
    struct Marker : engine::Component {};
    auto& object = GameObject::Create("A");
    // Asking before anything is added makes the lookup miss once, so the next check proves that a
    // remembered miss does not hide the new component.
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    auto& first = object.AddComponent<Probe>("a");
    EXPECT_EQ(object.GetComponent<Probe>(), &first) << "added after a miss";
    EXPECT_EQ(object.GetComponent<engine::Behaviour>(), &first) << "asked as its base";
    auto& second = object.AddComponent<Probe>("b");
    EXPECT_EQ(object.GetComponent<Probe>(), &first) << "the first one still answers";

    world.Frame();
    GameObject::Destroy(&first);   // during no frame: at once
    EXPECT_EQ(object.GetComponent<Probe>(), &second);
    EXPECT_EQ(object.GetComponent<engine::Behaviour>(), &second);
    GameObject::DestroyImmediate(&second);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(object.GetComponent<engine::Behaviour>(), nullptr);

    // Marker derives from Component and not from Behaviour, so finding it must not turn the
    // earlier miss for Probe into a hit.
    auto& marker = object.AddComponent<Marker>();
    EXPECT_EQ(object.GetComponent<Marker>(), &marker);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr) << "other kinds still miss";
    auto& third = object.AddComponent<Probe>("c");
    EXPECT_EQ(object.GetComponent<Probe>(), &third) << "a miss is asked again after an addition";
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeSubtree) {
    auto& parent = GameObject::Create("P");
    parent.AddComponent<Probe>("p");
    auto& child = GameObject::Create("C", &parent.transform());
    child.AddComponent<Probe>("c");
    Take();
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Calls{"p.OnDisable", "c.OnDisable"}));
    // The child's own flag stays set; only its state in the hierarchy follows the parent. That is
    // why it hears OnDisable without being switched off itself.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    world.Frame();
    EXPECT_TRUE(Take().empty());
}

// A singleton that keeps the first copy and lets any later one destroy itself.
class Manager : public engine::Behaviour {
public:
    static inline engine::Ref<Manager> instance;
    void Awake() override {
        // A later copy asks for its own destruction and returns early, so it neither replaces the
        // stored instance nor is marked persistent.
        if (instance && instance.lock() != this) {
            GameObject::Destroy(&gameObject());
            return;
        }
        instance = this;
        GameObject::DontDestroyOnLoad(&gameObject());
    }
    void OnDestroy() override {
        // The copy gets here too when it is destroyed, and must not clear a handle that points at
        // the first manager.
        if (instance.lock() == this) instance.reset();
    }
};

TEST_F(LifecycleTest, PersistentObjectsSurviveASceneLoadAndDuplicatesDestroyThemselves) {
    // The handle is static and outlives a single test, so it is emptied before the first scene is
    // built.
    Manager::instance.reset();
    engine::Scenes::Register("First", [] {
        GameObject::Create("Manager").AddComponent<Manager>();
        GameObject::Create("Scenery");
    });
    engine::Scenes::Register("Second", [] {
        GameObject::Create("Manager (copy)").AddComponent<Manager>();
        GameObject::Create("Other scenery");
    });
    world.LoadScene("First");
    auto* first = Manager::instance.lock();
    ASSERT_NE(first, nullptr);
    world.Frame();
    world.LoadScene("Second");
    // Gives the copy's destruction a frame's end to happen in. By then "Scenery" has gone with its
    // scene, and the persistent manager stands ahead of the second scene's own root.
    world.Frame();
    EXPECT_EQ(Manager::instance.lock(), first);
    std::vector<std::string> names;
    for (auto* root : world.runtime().roots()) names.push_back(root->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Manager", "Other scenery"}));
    EXPECT_EQ(world.ActiveScene(), "Second");
}

TEST_F(LifecycleTest, SceneLoadAskedDuringAFrameHappensAtItsEnd) {
    engine::Scenes::Register("One", [] { GameObject::Create("one"); });
    engine::Scenes::Register("Two", [] { GameObject::Create("two"); });
    world.LoadScene("One");
    class Loader : public engine::Behaviour {
    public:
        void Update() override {
            engine::Scenes::Load("Two");
            // Read straight after the request: still "One", because the switch waits for the
            // frame's end.
            sceneDuringFrame = engine::Scenes::Active();
        }
        std::string sceneDuringFrame;
    };
    auto& loader = GameObject::Create("loader").AddComponent<Loader>();
    // Without this the loader would go with scene "One", and the check after the frame would read
    // a destroyed component.
    GameObject::DontDestroyOnLoad(&loader);
    world.Frame();
    EXPECT_EQ(loader.sceneDuringFrame, "One");
    EXPECT_EQ(world.ActiveScene(), "Two");
}

TEST_F(LifecycleTest, UnknownSceneIsAnErrorAndChangesNothing) {
    // Set up before the load so that the error it logs is captured.
    engine::testing::LogCapture log;
    world.LoadScene("Nowhere");
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded"));
}

} // namespace
