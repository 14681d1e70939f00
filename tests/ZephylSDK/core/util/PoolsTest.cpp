/*
 * Tests the pools for plain objects, scene objects and arrays. In each, a taken item moves from an
 * available to an in-use state and back on release, and a new one is made only when none is
 * available. Scene pools show the same state in the scene through an object's parent and its
 * active flag, while the array pool hands arrays back with their old contents.
 */
#include "ZephylSDK/core/util/ZephylArrayPool.h"
#include "ZephylSDK/core/util/ZephylSceneObjectPool.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;

namespace {

// Two empty components: the template adds Label but not the other, which gives the lookup test
// something it cannot find.
struct Label final : engine::Behaviour {};
struct NotOnTheTemplate final : engine::Behaviour {};

// Returns a builder that sets up the root of each new object. The uneven position lets a test see
// that placing the object under a parent keeps its local position.
engine::Template LabelTemplate() {
    return [](engine::GameObject& root) {
        root.name = "Label";
        root.transform().localPosition = {1, 2, 0};
        root.AddComponent<Label>();
    };
}

// Numbers its objects from 1, so a value tells when it was made, and notes each hook call.
struct CountingPool final : ObjectPool<int> {
    int made = 0;
    std::vector<std::string> calls;
    int CreateObject() override { return ++made; }
    void OnGetObject(int& o) override { calls.push_back("get " + std::to_string(o)); }
    void OnReleaseObject(int& o) override { calls.push_back("release " + std::to_string(o)); }
};

} // namespace

TEST(ObjectPool, ReusesObjectsInTheOrderTheyWereReleased) {
    CountingPool pool;
    // Zero and negative capacities prefill nothing. They do not use up a number either, since the
    // first object below is 1.
    pool.Init(0);
    pool.Init(-3);
    EXPECT_TRUE(pool.available().empty());
    int one = pool.GetObject(), two = pool.GetObject(), three = pool.GetObject();
    EXPECT_EQ((std::vector<int>{one, two, three}), (std::vector<int>{1, 2, 3}));
    pool.ReleaseObject(two);
    pool.ReleaseObject(one);
    EXPECT_EQ(pool.GetObject(), 2);
    EXPECT_EQ(pool.GetObject(), 1);
    EXPECT_EQ(pool.GetObject(), 4);   // nothing left: a new one
    // Releasing 2 and 1 leaves only 3 in use; the later takes append 2, 1 and 4.
    EXPECT_EQ(pool.inUse(), (std::vector<int>{3, 2, 1, 4}));
    pool.ReleaseObject(99);           // not in use: only its hook runs and it joins the available list
    EXPECT_EQ(pool.available(), std::vector<int>{99});
    EXPECT_EQ(pool.calls.back(), "release 99");
}

TEST(SceneObjectPool, ComponentMadeObjectsWaitInactiveAndGoActiveWhenHandedOut) {
    engine::testing::World world;
    auto& available = engine::GameObject::Create("Available");
    auto& inUse = engine::GameObject::Create("InUse");
    // The fields are set inside the builder because the pool is already filled when Instantiate
    // returns.
    auto& host = engine::GameObject::Instantiate([&](engine::GameObject& root) {
        auto& pool = root.AddComponent<ZephylSceneObjectPool>();
        pool._availableParent = &available.transform();
        pool._inUseParent = &inUse.transform();
        pool._template = LabelTemplate();
    }, nullptr, "Pool");
    auto& pool = *host.GetComponent<ZephylSceneObjectPool>();

    // No capacity was set above, so 16 is the default.
    ASSERT_EQ(available.transform().childCount(), 16);
    for (auto* child : available.transform().children()) EXPECT_FALSE(child->gameObject().activeSelf());
    EXPECT_EQ(available.transform().GetChild(0)->localPosition, glm::vec3(1, 2, 0));

    std::vector<engine::Ref<engine::GameObject>> taken;
    // One more than the prefilled 16, which forces one creation on demand.
    for (int i = 0; i < 17; ++i) taken.push_back(pool.GetObject());
    EXPECT_EQ(available.transform().childCount(), 0);
    EXPECT_EQ(inUse.transform().childCount(), 17);   // the seventeenth was made on demand
    EXPECT_TRUE(taken.back()->activeSelf());

    // Nothing is available by now, so this makes an eighteenth object.
    Label* label = pool.GetObjectComponent<Label>();
    ASSERT_NE(label, nullptr);
    pool.ReleaseObjectComponent(label);
    EXPECT_FALSE(label->gameObject().activeSelf());
    EXPECT_EQ(label->transform().parent(), &available.transform());
    EXPECT_THROW(pool.ReleaseObjectComponent(nullptr), ZephylArgumentNullError);
}

TEST(SceneObjectPool, AMissingComponentIsLoggedAndTheObjectGoesBack) {
    engine::testing::World world;
    engine::testing::LogCapture log;
    auto& available = engine::GameObject::Create("Available");
    SceneObjectPool pool;
    pool.Init(&available.transform(), nullptr, LabelTemplate(), 1);
    // The object is taken before its component is looked up. When the lookup fails it has to be
    // released again, or it would stay in use with no caller holding it.
    EXPECT_EQ(pool.GetObjectComponent<NotOnTheTemplate>(), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines[0].text, "Object does not have component NotOnTheTemplate.");
    ASSERT_EQ(available.transform().childCount(), 1);
    EXPECT_FALSE(available.transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(pool.available().size(), 1u);
    EXPECT_TRUE(pool.inUse().empty());
}

TEST(SceneObjectPool, WithoutParentsEverythingStaysUnderThePoolsOwnObject) {
    engine::testing::World world;
    auto& host = engine::GameObject::Instantiate([](engine::GameObject& root) {
        auto& pool = root.AddComponent<ZephylSceneObjectPool>();
        pool._template = LabelTemplate();
        pool._initialCapacity = 2;
    }, nullptr, "Pool");
    auto& pool = *host.GetComponent<ZephylSceneObjectPool>();
    // With no parents set, the host's transform serves both states. Taking an object therefore
    // leaves the child count at 2, and only the active flag shows the change.
    auto obj = pool.GetObject();
    EXPECT_EQ(obj->transform().parent(), &host.transform());
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(host.transform().childCount(), 2);
}

TEST(SceneObjectPool, AnObjectDestroyedWithItsParentIsNotTouchedAgain) {
    engine::testing::World world;
    auto& available = engine::GameObject::Create("Available");
    SceneObjectPool pool;
    pool.Init(&available.transform(), nullptr, LabelTemplate(), 1);
    // Destroys the pooled child as well, while the pool still lists it. The next take returns that
    // entry as an empty reference instead of making a new object, and releasing it must be
    // harmless.
    engine::GameObject::DestroyImmediate(&available);
    auto obj = pool.GetObject();
    EXPECT_FALSE(obj);
    pool.ReleaseObject(obj);
}

TEST(ZephylArrayPool, ArgumentsAreCheckedCapacityFirst) {
    struct Case { int capacity, length; const char* param; };
    // In the second case both arguments are invalid, and the capacity is the one reported. A
    // capacity of 0 is allowed but a length of 0 is not, so {0, 0} names arrayLength.
    for (auto c : {Case{-1, 6, "initialCapacity"}, Case{-1, 0, "initialCapacity"}, Case{0, 0, "arrayLength"},
                   Case{3, -2, "arrayLength"}}) {
        try {
            ZephylArrayPool<float> pool(c.capacity, c.length);
            ADD_FAILURE() << c.capacity << ", " << c.length;
        } catch (const ZephylArgumentError& e) {
            EXPECT_EQ(e.paramName, c.param);
        }
    }
}

TEST(ZephylArrayPool, HandsOutArraysOfItsLengthAndKeepsTheirContents) {
    ZephylArrayPool<int> pool(0, 6);
    auto a = pool.GetArray();
    ASSERT_EQ(a->size(), 6u);
    (*a)[0] = 42;
    pool.ReleaseArray(a);
    // The same array returns uncleared, so a caller must overwrite whatever an earlier user left
    // in it.
    auto again = pool.GetArray();
    EXPECT_EQ(again, a);
    EXPECT_EQ((*again)[0], 42);
    pool.ReleaseArray(std::make_shared<std::vector<int>>(2));   // any length is taken back
    // The first array is still out, so the foreign one is the only one available. Its length of 2,
    // not the pool's 6, is what the caller gets.
    EXPECT_EQ(pool.GetArray()->size(), 2u);
    EXPECT_THROW(pool.ReleaseArray(nullptr), ZephylArgumentNullError);

    ZephylArrayPool<int> filled(3, 4);
    EXPECT_EQ(filled.availableCount(), 3u);
}
