/*
 * Checks which collision and trigger callbacks a stepped 2D world sends, to whom and when. Most
 * tests attach a Recorder to one or both sides of a contact, run a number of steps and then read
 * the recorded enters, stays and exits. Two parameterized suites end contacts in the middle of a
 * run, by toggling colliders or by destroying objects inside a callback. The closing test needs no
 * callbacks: it runs the same pile of balls twice and compares the final poses exactly.
 */
#include "PhysicsFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace physics_test;

namespace {

class Contacts : public ::testing::Test, public PhysicsWorldTest {};

TEST_F(Contacts, HeadOnBallsReportTheirClosingSpeedOnceThenStayThenExit) {
    auto& a = Ball("A", {-2, 0}, 0.5f, {5, 0});
    auto& b = Ball("B", {2, 0}, 0.5f, {-5, 0});
    // Only A gets the bouncy material, and the pair must still rebound for the exit to come.
    a.GetComponent<Collider2D>()->SetSharedMaterial({0, 1});   // perfectly bouncy: they part again
    auto& ra = a.AddComponent<Recorder>();
    auto& rb = b.AddComponent<Recorder>();
    // The surfaces start 3 apart and close at 10 a second, so they meet after about 0.3 seconds,
    // or 15 steps. The rest of the run is for the bounce and the exit.
    Steps(60);

    ASSERT_EQ(ra.Count("enter"), 1);
    ASSERT_EQ(rb.Count("enter"), 1);
    EXPECT_EQ(ra.Count("exit"), 1);
    EXPECT_EQ(rb.Count("exit"), 1);
    // The counts asserted above guarantee that there is a record to dereference on each side.
    const Record& ea = *ra.First("enter");
    const Record& eb = *rb.First("enter");
    EXPECT_EQ(ea.other, "B");
    // Taken before the impact: B moves at -5 and A at +5, so B relative to A is -10 along x.
    EXPECT_NEAR(ea.relativeVelocity.x, -10, 1e-3);
    EXPECT_NEAR(eb.relativeVelocity.x, 10, 1e-3);
    EXPECT_NEAR(glm::length(ea.relativeVelocity), 10, 1e-3);
    EXPECT_GE(ea.contacts, 1);
    // Normals point from the other collider towards the receiver.
    EXPECT_LT(ea.normal.x, -0.9f);
    EXPECT_GT(eb.normal.x, 0.9f);
    // After the bounce they fly apart.
    EXPECT_LT(a.GetComponent<Rigidbody2D>()->velocity().x, 0);
    EXPECT_GT(b.transform().position2D().x, 1);
}

TEST_F(Contacts, ResolvedCollisionStaysWhileResting) {
    Physics2D::gravity = {0, -10};
    auto& ball = Ball("Ball", {0, 0.6f});
    Wall("Floor", {0, -0.5f}, {10, 1});
    auto& rec = ball.AddComponent<Recorder>();
    Steps(50);
    Physics2D::gravity = {0, 0};
    EXPECT_EQ(rec.Count("enter"), 1);
    // The drop of 0.1 takes about 7 of the 50 steps at this gravity, which leaves well over 30
    // steps of resting contact.
    EXPECT_GT(rec.Count("stay"), 30);
    EXPECT_EQ(rec.Count("exit"), 0);
    // The floor is centred at -0.5 and 1 high, so its top is at y = 0 and the ball rests one
    // radius above it.
    EXPECT_NEAR(ball.transform().position2D().y, 0.5f, 0.05f);
    // The receiver's contacts come with points on the floor's surface.
    EXPECT_GE(rec.touches.back().contacts, 1);
    EXPECT_GT(rec.touches.back().normal.y, 0.9f);
}

TEST_F(Contacts, TriggerReportsEnterAndExitOnceEach) {
    auto& car = Ball("Car", {-3, 0}, 0.25f, {5, 0});
    Wall("BoostPlate", {0, 0}, {1, 4}, /*trigger*/ true);
    // The plate is the only box collider in this world, so the search by type finds it.
    auto& plate = *engine::Runtime::current().FindObjectOfType<BoxCollider2D>();
    auto& carRec = car.AddComponent<Recorder>();
    auto& plateRec = plate.gameObject().AddComponent<Recorder>();
    // At speed 5 the car covers 10 units in these two seconds. It touches the plate while its
    // centre is between x = -0.75 and 0.75, so it ends far beyond it.
    Steps(100);
    EXPECT_EQ(carRec.Count("trigger enter"), 1);
    EXPECT_EQ(carRec.Count("trigger exit"), 1);
    EXPECT_GT(carRec.Count("trigger stay"), 0);
    EXPECT_EQ(plateRec.Count("trigger enter"), 1);
    EXPECT_EQ(plateRec.Count("trigger exit"), 1);
    // Passing through a trigger must not be reported as a solid collision too.
    EXPECT_EQ(carRec.Count("enter"), 0);
    // A trigger does not stop the car.
    EXPECT_NEAR(car.GetComponent<Rigidbody2D>()->velocity().x, 5, 1e-4);
}

TEST_F(Contacts, ColliderOnAChildReportsToItsObjectAndToTheBody) {
    auto& car = GameObject::Create("Car");
    car.transform().SetPosition2D({-2, 0});
    car.AddComponent<Rigidbody2D>().SetVelocity({5, 0});
    // The wheel has a collider but no body of its own, so it belongs to the car's body. One hit is
    // then reported both on the wheel's object and on the car's.
    auto& wheel = GameObject::Create("Wheel", &car.transform());
    wheel.transform().localPosition = {0.5f, 0, 0};
    wheel.AddComponent<CircleCollider2D>().SetRadius(0.2f);
    auto& carRec = car.AddComponent<Recorder>();
    auto& wheelRec = wheel.AddComponent<Recorder>();
    // The wall's near face is at 1 - 0.25 = 0.75 and the wheel's front is 0.7 ahead of the car's
    // centre, so the car should stop near x = 0.05.
    Wall("Wall", {1, 0}, {0.5f, 4});
    Steps(30);
    EXPECT_EQ(carRec.Count("enter"), 1);
    EXPECT_EQ(wheelRec.Count("enter"), 1);
    EXPECT_EQ(wheel.GetComponent<Collider2D>()->attachedRigidbody(), car.GetComponent<Rigidbody2D>());
    // The wheel sits 0.5 ahead of the car, so the car stops with its centre ~0.95 from the wall's face.
    EXPECT_NEAR(car.transform().position2D().x, 0.75f - 0.5f - 0.2f, 0.05f);
}

// A way to take the wall out of contact and the matching way to bring it back. The on function
// must fully undo off, since the test expects a second enter afterwards.
struct ToggleCase {
    const char* name;
    std::function<void(GameObject& wall)> off;
    std::function<void(GameObject& wall)> on;
};

class ToggleOff : public ::testing::TestWithParam<ToggleCase>, public PhysicsWorldTest {};

TEST_P(ToggleOff, EndsTheContactAtOnceAndStartsItAgainWhenBack) {
    Physics2D::gravity = {0, -10};
    auto& ball = Ball("Ball", {0, 0.55f});
    auto& wall = Wall("Floor", {0, -0.5f}, {10, 1});
    auto& rec = ball.AddComponent<Recorder>();
    auto& wallRec = wall.AddComponent<Recorder>();
    Steps(10);
    ASSERT_EQ(rec.Count("enter"), 1);
    ASSERT_TRUE(ball.GetComponent<Collider2D>()->IsTouching(*wall.GetComponent<Collider2D>()));

    GetParam().off(wall);
    // Checked straight after off, with no call to Steps between them. The PairIgnored case runs
    // the one frame it needs inside its own off function.
    EXPECT_EQ(rec.Count("exit"), 1) << "the exit comes when the collider goes, not a step later";
    // Read after off, so a stay sent while the wall was being removed is not mistaken for one sent
    // later.
    int stays = rec.Count("stay");
    Steps(15);
    EXPECT_EQ(rec.Count("stay"), stays);
    EXPECT_EQ(rec.Count("enter"), 1);
    // Fifteen steps are 0.3 seconds of free fall, about 0.45 units, which takes the ball from 0.5
    // to well below 0.4.
    EXPECT_LT(ball.transform().position2D().y, 0.4f) << "nothing holds the ball up";

    // The ball has sunk into the space of the floor by now. It goes back to its resting height and
    // loses its falling speed before the floor returns, so that the new contact is an ordinary
    // one.
    ball.GetComponent<Rigidbody2D>()->SetPosition({0, 0.5f});
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    GetParam().on(wall);
    Steps(3);
    Physics2D::gravity = {0, 0};
    EXPECT_EQ(rec.Count("enter"), 2);
    (void)wallRec;
}

INSTANTIATE_TEST_SUITE_P(Physics, ToggleOff, ::testing::Values(
    ToggleCase{"ColliderDisabled", [](GameObject& w) { w.GetComponent<Collider2D>()->SetEnabled(false); },
               [](GameObject& w) { w.GetComponent<Collider2D>()->SetEnabled(true); }},
    ToggleCase{"ObjectDeactivated", [](GameObject& w) { w.SetActive(false); }, [](GameObject& w) { w.SetActive(true); }},
    ToggleCase{"PairIgnored", [](GameObject& w) {
                   // The ball has the only circle collider in the world, so the search by type
                   // gives the other half of the pair.
                   Physics2D::IgnoreCollision(*w.GetComponent<Collider2D>(), *Runtime::current().FindObjectOfType<CircleCollider2D>());
                   Runtime::current().Frame(Time::fixedDeltaTime);   // the pair is dropped at the next step
               },
               [](GameObject& w) {
                   // The last argument, false, lifts the ignore again.
                   Physics2D::IgnoreCollision(*w.GetComponent<Collider2D>(), *Runtime::current().FindObjectOfType<CircleCollider2D>(), false);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, LayerMatrixKeepsLayersApart) {
    LayerMask::SetLayerName(9, "Ghosts");
    int ghosts = LayerMask::NameToLayer("Ghosts");
    auto& ghost = Ball("Ghost", {-2, 0}, 0.5f, {5, 0});
    // The layer is assigned after Ball has built the object, so the filter has to go by the layer
    // the object has when it is stepped.
    ghost.layer = ghosts;
    auto& wall = Wall("Wall", {1, 0}, {0.5f, 4});
    auto& rec = ghost.AddComponent<Recorder>();
    Physics2D::IgnoreLayerCollision(ghosts, 0);
    Steps(40);
    // The matrix is set through static calls and not on an object of this test, so the change is
    // undone by hand.
    Physics2D::IgnoreLayerCollision(ghosts, 0, false);
    EXPECT_EQ(rec.touches.size(), 0u);
    EXPECT_GT(ghost.transform().position2D().x, 2) << "passed through the wall";
    (void)wall;
}

// Destroys what it touches, or itself, from inside the callback.
class Wrecker : public Behaviour {
public:
    bool destroySelf = false, immediate = true;
    int* calls = nullptr;   // outside the component, which may be gone when the test reads it
    void OnCollisionEnter2D(const Collision2D& c) override {
        // The count goes up and the target is chosen before anything is destroyed. After an
        // immediate self-destruction this component's members may no longer be read.
        ++*calls;
        GameObject* target = destroySelf ? &gameObject() : &c.gameObject();
        if (immediate) GameObject::DestroyImmediate(target);
        else GameObject::Destroy(target);
    }
};

struct WreckCase {
    const char* name;
    bool destroySelf, immediate;
};

class DestroyedInCallback : public ::testing::TestWithParam<WreckCase>, public PhysicsWorldTest {};

// Every case needs at least one callback. The exact number is left open, because a wall that
// destroys itself at once can miss the hits of the other balls.
TEST_P(DestroyedInCallback, LaterCallbacksForTheGoneBodyAreDropped) {
    // Three balls hit one wall in the same step; the wall's wrecker removes them (or itself).
    auto& wall = Wall("Wall", {0, 0}, {1, 10});
    auto& wrecker = wall.AddComponent<Wrecker>();
    int calls = 0;
    wrecker.calls = &calls;
    wrecker.destroySelf = GetParam().destroySelf;
    wrecker.immediate = GetParam().immediate;
    std::vector<Recorder*> recs;
    for (int i = 0; i < 3; ++i) {
        // The balls start at y = -2, 0 and 2 with the same gap of 0.2 to the wall's face. At 0.1 a
        // step they all arrive together, so callbacks for the others are still due when the first
        // one destroys something.
        auto& ball = Ball("Ball" + std::to_string(i), {-1.2f, float(i * 2 - 2)}, 0.5f, {5, 0});
        recs.push_back(&ball.AddComponent<Recorder>());
        // A second receiver after the recorder on the same object.
        ball.AddComponent<Recorder>();
    }
    Steps(20);
    EXPECT_GE(calls, 1);
    // Exactly one side may vanish: either the wall goes and all three balls stay, or all three
    // balls go.
    if (GetParam().destroySelf) {
        EXPECT_EQ(Runtime::current().FindObjectOfType<BoxCollider2D>(), nullptr);
        EXPECT_EQ(Runtime::current().FindObjectsOfType<CircleCollider2D>().size(), 3u);
    } else {
        EXPECT_EQ(Runtime::current().FindObjectsOfType<CircleCollider2D>().size(), 0u);
    }
    Steps(5);   // and the world keeps stepping
}

// The two flags are destroySelf and immediate, in that order, and the four cases cover every
// combination.
INSTANTIATE_TEST_SUITE_P(Physics, DestroyedInCallback, ::testing::Values(
    WreckCase{"OtherImmediately", false, true}, WreckCase{"OtherAtFrameEnd", false, false},
    WreckCase{"SelfImmediately", true, true}, WreckCase{"SelfAtFrameEnd", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, ExitToTheSurvivorNamesTheColliderThatIsGoing) {
    Physics2D::gravity = {0, -10};
    auto& ball = Ball("Ball", {0, 0.55f});
    auto& floor = Wall("Floor", {0, -0.5f}, {10, 1});
    auto& rec = ball.AddComponent<Recorder>();
    Steps(5);
    Physics2D::gravity = {0, 0};
    GameObject::DestroyImmediate(&floor);
    // No step runs between the destruction and this check, so the exit must be sent during
    // DestroyImmediate, while the floor's name can still be read.
    ASSERT_EQ(rec.Count("exit"), 1);
    EXPECT_EQ(rec.First("exit")->other, "Floor");
}

// Runs one fixed scene in a world of its own and returns x, y and rotation for each body in
// creation order, 36 numbers in all. The world ends with the function, so a second call starts
// afresh.
std::vector<float> RunPileUp() {
    engine::testing::World w;
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 12; ++i) {
        // Four columns by three rows, 1.1 apart with radius 0.5, so neighbours start with a gap of
        // 0.1. The differing velocities soon push them into each other.
        auto& go = PhysicsWorldTest::Ball("B" + std::to_string(i), {float(i % 4) * 1.1f, float(i / 4) * 1.1f}, 0.5f,
                                          {float(i % 3) - 1, float(i % 5) - 2});
        bodies.push_back(go.GetComponent<Rigidbody2D>());
    }
    PhysicsWorldTest::Wall("Floor", {1.5f, -3}, {12, 1});
    for (int s = 0; s < 200; ++s) {
        // The force depends on the step and the body's index alone. A clock or a random source
        // here would make the two runs differ for reasons outside the physics.
        for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->AddForce({std::sin(float(s + int(i))), -1});
        w.Frame(Time::fixedDeltaTime);
    }
    std::vector<float> out;
    for (auto* b : bodies) {
        out.push_back(b->position().x);
        out.push_back(b->position().y);
        out.push_back(b->rotation());
    }
    return out;
}

TEST(PhysicsDeterminism, SameInputsGiveTheSameRunBitForBit) {
    auto first = RunPileUp();
    auto second = RunPileUp();
    // Vector equality compares the floats exactly, with no tolerance, so the smallest drift in any
    // body fails the test.
    EXPECT_EQ(first, second);
}

} // namespace
