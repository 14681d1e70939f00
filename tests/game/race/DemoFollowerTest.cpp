/*
 * Runs a DemoFollower for one second under a parent held at 40 degrees, and checks that it turns
 * by its own speed and that the parent's angle does not show in its world angle.
 */
#include "game/race/DemoFollower.h"

#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace Korvella::Core {
namespace {

TEST(DemoFollower, TurnsAtItsOwnRateWhateverItsParentDoes) {
    engine::testing::World world;
    auto& parent = engine::GameObject::Create("Parent");
    auto& child = engine::GameObject::Create("Follower", &parent.transform());
    auto& follower = child.AddComponent<DemoFollower>();
    follower._parent = &parent.transform();
    follower._transform = &child.transform();
    follower.speed = follower.speed < 0 ? -30.0f : 30.0f;
    float start = follower.rotation.z;
    parent.transform().localRotation = glm::quat(glm::radians(glm::vec3{0, 0, 40}));
    world.RunFor(1.0, 0.1f);
    EXPECT_NEAR(follower.rotation.z - start, follower.speed, 1e-3);
    // Adding 720 keeps fmod's argument positive for differences above -720; the check below takes
    // 359.995 as well as 0.005 for zero.
    float world_z = std::fmod(child.transform().angle() - follower.rotation.z + 720.0f, 360.0f);
    EXPECT_TRUE(world_z < 1e-2f || world_z > 360 - 1e-2f) << world_z;   // the parent's turn taken out
}

} // namespace
} // namespace Korvella::Core
