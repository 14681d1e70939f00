/*
 * Checks how rigid bodies and their colliders behave when stepped: motion, forces, scaling, shape
 * building and the attachment of colliders to bodies. The body tests set up a small scene, advance
 * it with Steps, then compare transforms, velocities or point overlaps with values worked out by
 * hand. One step is 0.02 seconds, so 50 steps make a second. The later part calls
 * ConvexDecomposition directly, without a world, and judges its pieces with the Area and IsConvex
 * helpers.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/PolygonCollider2D.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace physics_test;

namespace {

class Bodies : public ::testing::Test, public PhysicsWorldTest {};

TEST_F(Bodies, TransformFollowsTheBodyAndMovingTheTransformTeleports) {
    auto& ball = Ball("Ball", {0, 0}, 0.5f, {1, 0});
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    // Without angular drag the spin stays at 90 degrees a second, so one second gives a rotation
    // of exactly 90 within the tolerance.
    rb.SetAngularDrag(0);
    rb.SetAngularVelocity(90);
    Steps(50);   // one second
    EXPECT_NEAR(ball.transform().position2D().x, 1, 1e-4);
    EXPECT_NEAR(rb.rotation(), 90, 1e-3);
    EXPECT_NEAR(ball.transform().angle(), 90, 1e-3);

    ball.transform().SetPosition2D({10, 10});
    Steps(1);
    // The teleport keeps the velocity: one step from x = 10 at speed 1 adds 0.02.
    EXPECT_NEAR(rb.position().x, 10.02f, 1e-4);
    EXPECT_NEAR(rb.position().y, 10, 1e-4);
}

TEST_F(Bodies, ForcesImpulsesAndDrag) {
    auto& ball = Ball("Ball", {0, 0});
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    rb.SetMass(2);
    rb.AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb.velocity().x, 2, 1e-5) << "impulse / mass";
    rb.AddForce({0, 100});   // a force acts over the next step: dv = F / m * dt
    Steps(1);
    // 100 / 2 * 0.02 gives a gain of 1 along y.
    EXPECT_NEAR(rb.velocity().y, 100.0f / 2 * 0.02f, 1e-4);
    rb.SetVelocity({10, 0});
    rb.SetDrag(5);
    Steps(1);
    // Drag divides the speed instead of subtracting from it: 10 / 1.1 is about 9.09 after one
    // step.
    EXPECT_NEAR(rb.velocity().x, 10 / (1 + 0.02f * 5), 1e-4);
}

TEST_F(Bodies, MovePositionOnAKinematicBodyArrivesInOneStepAndStops) {
    auto& mover = Ball("Mover", {0, 0}, 0.5f, {0, 0}, RigidbodyType2D::Kinematic);
    auto& rb = *mover.GetComponent<Rigidbody2D>();
    rb.MovePosition({1, 2});
    Steps(1);
    EXPECT_NEAR(rb.position().x, 1, 1e-4);
    EXPECT_NEAR(rb.position().y, 2, 1e-4);
    // A second step without a new target must not carry the body on, so the motion of the first
    // step may not linger as velocity.
    Steps(1);
    EXPECT_NEAR(rb.position().x, 1, 1e-4);
    rb.MovePosition({100, 2});   // farther than a step can sweep: it still gets there
    Steps(1);
    EXPECT_NEAR(rb.position().x, 100, 1e-3);
}

TEST_F(Bodies, CollidersFollowTheObjectScale) {
    auto& car = GameObject::Create("Car");
    car.transform().localScale = {0.35f, 0.35f, 0.35f};
    car.AddComponent<CapsuleCollider2D>().SetSize({1, 2});
    car.AddComponent<Rigidbody2D>();
    Steps(1);
    // Scaled to 0.35 x 0.7: a point 0.3 ahead is inside, 0.5 ahead is not.
    EXPECT_NE(Physics2D::OverlapPoint({0, 0.3f}), nullptr);
    // The scaled capsule reaches 0.35 along y and 0.175 along x from its centre, which leaves both
    // this point and the next one outside.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}), nullptr);

    car.transform().localScale = {1, 1, 1};
    Steps(1);
    // At full scale the half height is 1, so 0.9 is inside only if the step has rebuilt the shape
    // from the new scale.
    EXPECT_NE(Physics2D::OverlapPoint({0, 0.9f}), nullptr);
}

TEST_F(Bodies, CapsuleIsABoxWithRoundEnds) {
    auto& pill = GameObject::Create("Pill");
    auto& capsule = pill.AddComponent<CapsuleCollider2D>();
    capsule.SetSize({1, 3});
    // An upright 1 x 3 capsule has radius 0.5 and end centres at y = 1 and y = -1: a box between
    // two circles. The corner point (0.45, 1.45) lies about 0.64 from the upper centre, beyond the
    // radius.
    EXPECT_EQ(capsule.shapeCount(), 3);
    EXPECT_TRUE(capsule.OverlapPoint({0, 1.45f}));
    EXPECT_FALSE(capsule.OverlapPoint({0.45f, 1.45f})) << "the corner is rounded off";
    capsule.SetDirection(CapsuleDirection2D::Horizontal);
    capsule.SetSize({3, 1});
    EXPECT_TRUE(capsule.OverlapPoint({1.45f, 0}));
    EXPECT_FALSE(capsule.OverlapPoint({1.45f, 0.45f}));
    EXPECT_FALSE(capsule.OverlapPoint({0, 0.6f}));
    capsule.SetSize({2, 2});
    // Equal sides leave no straight part between the ends, so one circle is enough.
    EXPECT_EQ(capsule.shapeCount(), 1) << "a round capsule is a circle";
}

TEST_F(Bodies, AddingABodyAdoptsTheStaticCollidersBelow) {
    auto& go = GameObject::Create("Crate");
    auto& box = go.AddComponent<BoxCollider2D>();
    // With no body on the object, the collider is static and has nothing to report here.
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    auto& rb = go.AddComponent<Rigidbody2D>();
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    rb.SetVelocity({1, 0});
    Steps(50);
    EXPECT_NEAR(go.transform().position2D().x, 1, 1e-4);
    EXPECT_TRUE(box.OverlapPoint({1, 0}));

    // Only the body is destroyed. The collider stays on the object and must be back in the world
    // as a static one after a step.
    GameObject::DestroyImmediate(&rb);
    Steps(1);
    EXPECT_TRUE(box.inWorld()) << "static again";
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
}

TEST_F(Bodies, ConcaveOutlineCollidesOnlyWhereItIs) {
    // A U-shaped wall piece: the notch between its arms is open.
    auto& wall = GameObject::Create("Wall");
    auto& poly = wall.AddComponent<PolygonCollider2D>();
    poly.SetPoints({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    // The outline has two inward corners, at (2, 1) and (1, 1), so no single convex shape can
    // follow it.
    EXPECT_GE(poly.shapeCount(), 3);
    EXPECT_TRUE(poly.OverlapPoint({0.5f, 2.5f}));
    EXPECT_TRUE(poly.OverlapPoint({2.5f, 2.5f}));
    EXPECT_TRUE(poly.OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(poly.OverlapPoint({1.5f, 2}));

    // A ball dropped into the notch falls to its floor.
    Physics2D::gravity = {0, -10};
    // The ball is 0.6 wide and the notch 1 wide, so it can fall through. The notch floor is at y =
    // 1, which puts the resting centre near 1.3.
    auto& ball = Ball("Ball", {1.5f, 2.5f}, 0.3f);
    Steps(60);
    Physics2D::gravity = {0, 0};
    EXPECT_NEAR(ball.transform().position2D().y, 1.3f, 0.05f);
}

// Signed area by the shoelace formula: positive for counter-clockwise outlines, negative for
// clockwise ones. The index wraps round, so the last point joins the first.
float Area(const std::vector<glm::vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a * 0.5f;
}

// Tests the turn at every corner with the cross product of the two edges that meet there. Straight
// corners pass thanks to the small tolerance, while a clockwise outline fails because its turns
// are negative.
bool IsConvex(const std::vector<glm::vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        glm::vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-5f) return false;
    }
    return true;
}

struct OutlineCase {
    const char* name;
    std::vector<glm::vec2> outline;
    size_t maxPieces;
    bool clean;
};

class Decomposition : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(Decomposition, PiecesAreConvexSmallAndCoverTheOutline) {
    auto& c = GetParam();
    auto split = ConvexDecomposition::Of(c.outline);
    EXPECT_EQ(split.clean, c.clean);
    ASSERT_FALSE(split.pieces.empty());
    EXPECT_LE(split.pieces.size(), c.maxPieces);
    float total = 0;
    for (auto& piece : split.pieces) {
        EXPECT_LE(piece.size(), 8u);
        EXPECT_GE(piece.size(), 3u);
        EXPECT_TRUE(IsConvex(piece));
        EXPECT_GT(Area(piece), 0) << "counter-clockwise";
        total += Area(piece);
    }
    // A self-crossing outline has no useful area to compare with: the two halves of the bowtie
    // wind in opposite ways and its signed area comes to 0.
    if (c.clean) {
        // The outline may be given clockwise, with a negative area, while the pieces are
        // counter-clockwise. Hence the absolute value.
        EXPECT_NEAR(total, std::fabs(Area(c.outline)), 1e-3);
    }
}

std::vector<glm::vec2> Comb(int teeth) {
    // A wall edge with bollard-like teeth, the shape of a track wall piece.
    std::vector<glm::vec2> p{{0, 0}};
    // Each tooth adds four points and is 0.4 wide and 1 high. Ten teeth give 44 points in all,
    // running clockwise, with an area of 20 + 10 * 0.4 = 24.
    for (int i = 0; i < teeth; ++i) {
        p.push_back({float(i) + 0.3f, 0});
        p.push_back({float(i) + 0.3f, 1});
        p.push_back({float(i) + 0.7f, 1});
        p.push_back({float(i) + 0.7f, 0});
    }
    p.push_back({float(teeth), 0});
    p.push_back({float(teeth), -2});
    p.push_back({0, -2});
    return p;
}

INSTANTIATE_TEST_SUITE_P(Physics, Decomposition, ::testing::Values(
    OutlineCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, true},
    OutlineCase{"ClockwiseSquareWithRepeatsAndStraightPoints", {{0, 0}, {0, 1}, {0, 1}, {1, 1}, {1, 0.5f}, {1, 0}}, 1, true},
    OutlineCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2, true},
    OutlineCase{"TwelveCornerCircle", [] {
        std::vector<glm::vec2> p;
        // Corners every 30 degrees. Twelve are more than the 8 allowed in one piece, so even this
        // convex outline has to be cut in two.
        for (int i = 0; i < 12; ++i) p.push_back({std::cos(float(i) * 0.5235988f), std::sin(float(i) * 0.5235988f)});
        return p;
    }(), 2, true},
    OutlineCase{"Comb", Comb(10), 40, true},
    OutlineCase{"Bowtie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
