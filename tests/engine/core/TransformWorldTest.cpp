// World poses follow every change up the chain of parents, however it is made: the local
// fields written directly, a parent moved, a new parent, a parent destroyed and replaced.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

using engine::GameObject;
using engine::Transform;

namespace {

void ExpectNear(glm::vec3 got, glm::vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

struct Chain {
    Transform& top;
    Transform& middle;
    Transform& leaf;
};

Chain MakeChain() {
    auto& top = GameObject::Create("Top").transform();
    auto& middle = GameObject::Create("Middle", &top).transform();
    auto& leaf = GameObject::Create("Leaf", &middle).transform();
    top.localPosition = {10, 0, 0};
    middle.localPosition = {0, 2, 0};
    leaf.localPosition = {1, 0, 0};
    return {top, middle, leaf};
}

TEST(TransformWorldTest, AChangeAnywhereUpTheChainIsSeenBelowOnTheNextRead) {
    struct Case {
        const char* what;
        std::function<void(Chain&)> change;
        glm::vec3 leaf;
    };
    const Case cases[] = {
        {"nothing changed", [](Chain&) {}, {11, 2, 0}},
        {"top moved", [](Chain& c) { c.top.localPosition.x = 20; }, {21, 2, 0}},
        {"top turned a quarter", [](Chain& c) { c.top.SetLocalAngle(90); }, {8, 1, 0}},
        {"middle scaled", [](Chain& c) { c.middle.localScale = {3, 3, 1}; }, {13, 2, 0}},
        {"leaf moved", [](Chain& c) { c.leaf.localPosition.y = -1; }, {11, 1, 0}},
        {"leaf set in world space", [](Chain& c) { c.leaf.SetPosition({5, 5, 0}); }, {5, 5, 0}},
        {"middle turned, then leaf moved", [](Chain& c) {
             c.middle.SetLocalAngle(180);
             c.leaf.localPosition.x = 2;
         }, {8, 2, 0}},
    };
    for (const auto& test : cases) {
        engine::testing::World world;
        Chain chain = MakeChain();
        ExpectNear(chain.leaf.position(), {11, 2, 0}, "first read");
        ExpectNear(chain.middle.InverseTransformPoint({11, 2, 0}), {1, 0, 0}, "first read back");
        test.change(chain);
        ExpectNear(chain.leaf.position(), test.leaf, test.what);
        ExpectNear(chain.leaf.TransformPoint({0, 0, 0}), test.leaf, test.what);
        // Back from the world to the middle's space lands on the leaf's own local position.
        ExpectNear(chain.middle.InverseTransformPoint(test.leaf), chain.leaf.localPosition, test.what);
        ExpectNear(glm::vec3(chain.leaf.worldToLocalMatrix() * glm::vec4(test.leaf, 1)), {0, 0, 0}, test.what);
    }
}

TEST(TransformWorldTest, ANewParentOrNoneIsSeenAtOnce) {
    engine::testing::World world;
    Chain chain = MakeChain();
    auto& other = GameObject::Create("Other").transform();
    other.localPosition = {-5, 0, 0};
    ExpectNear(chain.leaf.position(), {11, 2, 0}, "before");
    chain.leaf.SetParent(&other, false);
    ExpectNear(chain.leaf.position(), {-4, 0, 0}, "under another parent");
    chain.leaf.SetParent(nullptr, false);
    ExpectNear(chain.leaf.position(), {1, 0, 0}, "a root");
}

TEST(TransformWorldTest, AParentDestroyedAndReplacedGivesTheNewParentsPose) {
    engine::testing::World world;
    auto& child = GameObject::Create("Child").transform();
    child.localPosition = {1, 0, 0};
    for (int i = 1; i <= 20; ++i) {   // new parents may well land where the old ones were
        auto& parent = GameObject::Create("Parent").transform();
        parent.localPosition = {float(i), 0, 0};
        child.SetParent(&parent, false);
        ExpectNear(child.position(), {float(i) + 1, 0, 0}, "under the new parent");
        child.SetParent(nullptr, false);
        GameObject::DestroyImmediate(&parent.gameObject());
    }
}

TEST(TransformWorldTest, ANegativeZeroIsAChangeOfItsOwn) {
    // A zero scale written as -0 gives other bits than +0 does; the matrix read must be the
    // one -0 gives, not the one kept from the +0 read before (the two are equal as numbers).
    engine::testing::World world;
    auto& top = GameObject::Create("Top").transform();
    top.localScale = {0, 1, 1};
    const glm::mat4 first = top.localToWorldMatrix();
    top.localScale = {-0.0f, 1, 1};
    const glm::mat4 second = top.localToWorldMatrix();
    const glm::mat4 fresh = glm::translate(glm::mat4(1), top.localPosition) * glm::mat4_cast(top.localRotation) *
                            glm::scale(glm::mat4(1), top.localScale);
    ASSERT_TRUE(first == fresh);
    ASSERT_NE(std::memcmp(&first, &fresh, sizeof first), 0);
    EXPECT_EQ(std::memcmp(&second, &fresh, sizeof second), 0);
}

} // namespace
