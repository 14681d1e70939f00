/*
 * Checks overlap and ray queries against a fixed row of coins and one trigger plate, which SetUp
 * builds anew for each test. Half the coins sit in one layer and half in another, so a mask
 * changes the expected count in a known way. The expected numbers follow from the coins' spacing
 * of 1 and radius of 0.25. Queries run straight after set-up without a step, but a moved static
 * collider is found at its new place only after Steps.
 */
#include "PhysicsFixture.h"

#include <array>
#include <gtest/gtest.h>

using namespace engine;
using namespace physics_test;

namespace {

class Queries : public ::testing::Test, public PhysicsWorldTest {
protected:
    int coinLayer = 0, waterLayer = 0;
    void SetUp() override {
        LayerMask::SetLayerName(10, "Coins");
        coinLayer = LayerMask::NameToLayer("Coins");
        // Only "Coins" is named here. "Water" is looked up without being set, so it has to be in
        // the layer table already.
        waterLayer = LayerMask::NameToLayer("Water");
        // Ten coins in a row 1 apart, every other one in the water layer, plus a trigger.
        for (int i = 0; i < 10; ++i) {
            auto& coin = GameObject::Create("Coin" + std::to_string(i));
            coin.transform().SetPosition2D({float(i), 0});
            // Odd coins 1, 3, 5, 7 and 9 go to the water layer, even ones to the coin layer.
            coin.layer = i % 2 ? waterLayer : coinLayer;
            coin.AddComponent<CircleCollider2D>().SetRadius(0.25f);
        }
        Wall("Plate", {0, 3}, {1, 1}, /*trigger*/ true);
    }
};

TEST_F(Queries, OverlapCircleHonoursTheCapAndTheMask) {
    std::array<Collider2D*, 16> results{};
    // The circle spans x from 2.5 to 6.5. Coin 2 ends at 2.25 and coin 7 starts at 6.75, so both
    // stay outside.
    EXPECT_EQ(Physics2D::OverlapCircle({4.5f, 0}, 2.0f, results), 4) << "coins 3..6";
    std::array<Collider2D*, 3> three{};
    EXPECT_EQ(Physics2D::OverlapCircle({4.5f, 0}, 2.0f, three), 3);
    for (auto* c : three) ASSERT_NE(c, nullptr);
    EXPECT_NE(three[0], three[1]);
    EXPECT_NE(three[1], three[2]);

    int n = Physics2D::OverlapCircle({4.5f, 0}, 10.0f, results, LayerMask::GetMask({"Water"}));
    EXPECT_EQ(n, 5);
    for (int i = 0; i < n; ++i) EXPECT_EQ(results[size_t(i)]->gameObject().layer, waterLayer);
    // A mask of 0 has no layer bit set, so it matches nothing even though the circle covers the
    // whole row.
    EXPECT_EQ(Physics2D::OverlapCircle({4.5f, 0}, 10.0f, results, 0), 0);
    EXPECT_EQ(Physics2D::OverlapCircle({4.5f, 0}, 10.0f, std::span<Collider2D*>()), 0) << "no room, no results";
}

TEST_F(Queries, OverlapBoxPointAndTriggers) {
    std::array<Collider2D*, 16> results{};
    // The box covers x from -0.1 to 1.1 and reaches coins 0 and 1. Turned by 90 degrees it covers
    // only 0.4 to 0.6, inside the gap from 0.25 to 0.75.
    EXPECT_EQ(Physics2D::OverlapBox({0.5f, 0}, {1.2f, 0.2f}, 0, results), 2);
    EXPECT_EQ(Physics2D::OverlapBox({0.5f, 0}, {1.2f, 0.2f}, 90, results), 0) << "turned upright it fits between";
    EXPECT_EQ(Physics2D::OverlapPoint({7.1f, 0.1f}, results), 1);
    EXPECT_EQ(results[0]->gameObject().name, "Coin7");
    EXPECT_EQ(Physics2D::OverlapPoint({7.5f, 0}), nullptr);

    EXPECT_NE(Physics2D::OverlapPoint({0, 3}), nullptr);
    // This flag is static and outlives the test, so it is set back below. EXPECT rather than
    // ASSERT in between makes sure that line is reached after a failure.
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), nullptr);
    Physics2D::queriesHitTriggers = true;
}

TEST_F(Queries, QueriesSeeOnlyWhatIsInTheWorld) {
    auto* coin = Physics2D::OverlapPoint({2, 0});
    ASSERT_NE(coin, nullptr);
    coin->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    coin->SetEnabled(true);
    coin->gameObject().transform().SetPosition2D({2, 5});
    Steps(1);   // static colliders follow their object at the next step
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 5}), coin);
}

TEST_F(Queries, RaycastFindsTheNearestHitOnTheMask) {
    auto hit = Physics2D::Raycast({-5, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "Coin0");
    // Coin0's near edge is at x = -0.25, which is 4.75 from the start at -5. The same number
    // explains why a ray of length 4 further down hits nothing.
    EXPECT_NEAR(hit.distance, 4.75f, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);

    hit = Physics2D::Raycast({-5, 0}, {2, 0}, 100, LayerMask::GetMask({"Water"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "Coin1");
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 4.0f));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {0, 0}));

    auto& ignored = GameObject::Create("Shield");
    ignored.layer = 2;   // "Ignore Raycast"
    ignored.transform().SetPosition2D({-2, 0});
    ignored.AddComponent<CircleCollider2D>();
    // The shield stands between the start and Coin0, so getting Coin0 shows that a ray without a
    // mask passes over layer 2.
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider->gameObject().name, "Coin0");
}

} // namespace
