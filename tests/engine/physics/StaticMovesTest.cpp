// Static colliders follow their objects however they were moved: through the setters, by
// writing the transform's fields, through a parent, or while out of the world.
#include "PhysicsFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace physics_test;

namespace {

// A ball waits at kBall; each case starts the wall clear of it and then moves it onto it.
constexpr glm::vec2 kBall{5, 0};

struct MoveCase {
    const char* name;
    std::function<void(GameObject& wall)> arrange;   // runs before the first step
    std::function<void(GameObject& wall)> move;      // runs between two steps
    bool spareLeavesFirst = false;                   // another static collider goes just before
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

GameObject& Parent(const std::string& name, GameObject& child) {
    auto& parent = GameObject::Create(name);
    child.transform().SetParent(&parent.transform());
    return parent;
}

class StaticMoves : public ::testing::TestWithParam<MoveCase>, public PhysicsWorldTest {};

TEST_P(StaticMoves, TheWallCollidesWhereItWasMovedAfterTheNextStep) {
    // A static collider created first, so that taking it out moves the wall in the world's lists.
    auto& spare = Wall("Spare", {-20, 0}, {1, 1});
    auto& wall = Wall("Wall", {0, 0}, {1, 1});
    auto& ball = Ball("Ball", kBall, 0.25f);
    auto& rec = ball.AddComponent<Recorder>();
    auto& box = *wall.GetComponent<BoxCollider2D>();
    if (GetParam().arrange) GetParam().arrange(wall);
    Steps(2);
    ASSERT_EQ(rec.Count("enter"), 0);
    ASSERT_FALSE(box.OverlapPoint(kBall));

    if (GetParam().spareLeavesFirst) GameObject::DestroyImmediate(&spare);
    GetParam().move(wall);
    Steps(1);
    EXPECT_TRUE(box.inWorld());
    EXPECT_TRUE(box.OverlapPoint(kBall)) << "the shapes are where the object now is";
    ASSERT_EQ(rec.Count("enter"), 1);
    EXPECT_EQ(rec.First("enter")->other, "Wall");
}

INSTANTIATE_TEST_SUITE_P(Physics, StaticMoves, ::testing::Values(
    MoveCase{"PositionSetter", nullptr, [](GameObject& w) { w.transform().SetPosition2D(kBall); }},
    MoveCase{"PositionFieldWritten", nullptr, [](GameObject& w) { w.transform().localPosition = {kBall, 0}; }},
    MoveCase{"PositionFieldChangedInPlace", nullptr, [](GameObject& w) { w.transform().localPosition.x += kBall.x; }},
    MoveCase{"RotationFieldWritten",
             [](GameObject& w) {
                 // A long bar standing upright beside the ball; lying down it reaches it.
                 w.GetComponent<BoxCollider2D>()->SetSize({8, 0.5f});
                 w.transform().SetPosition2D({2, 0});
                 w.transform().SetAngle(90);
             },
             [](GameObject& w) { w.transform().localRotation = glm::quat(1, 0, 0, 0); }},
    MoveCase{"ScaleFieldWritten", [](GameObject& w) { w.transform().SetPosition2D({3, 0}); },
             [](GameObject& w) { w.transform().localScale = {6, 1, 1}; }},
    MoveCase{"ParentFieldWritten", [](GameObject& w) { Parent("Track", w); },
             [](GameObject& w) { w.transform().parent()->localPosition = {kBall, 0}; }},
    MoveCase{"ParentSetter", [](GameObject& w) { Parent("Track", w); },
             [](GameObject& w) { w.transform().parent()->SetPosition2D(kBall); }},
    MoveCase{"GrandparentFieldWritten", [](GameObject& w) { Parent("Track", Parent("Chunk", w)); },
             [](GameObject& w) { w.transform().root()->localPosition = {kBall, 0}; }},
    MoveCase{"ParentRotationFieldWritten",
             [](GameObject& w) {
                 // The wall hangs 5 m below its parent; a quarter turn swings it onto the ball.
                 Parent("Track", w);
                 w.transform().localPosition = {0, -5, 0};
             },
             [](GameObject& w) { w.transform().parent()->localRotation = Transform::AngleToRotation(90); }},
    MoveCase{"Reparented", nullptr, [](GameObject& w) {
                 auto& other = GameObject::Create("Other");
                 other.transform().SetPosition2D(kBall);
                 w.transform().SetParent(&other.transform(), false);
             }},
    MoveCase{"MovedWhileDeactivated", nullptr, [](GameObject& w) {
                 w.SetActive(false);
                 w.transform().localPosition = {kBall, 0};
                 w.SetActive(true);
             }},
    MoveCase{"MovedWhileItsParentWasInactive", [](GameObject& w) { Parent("Track", w); },
             [](GameObject& w) {
                 w.transform().parent()->gameObject().SetActive(false);
                 w.transform().parent()->localPosition = {kBall, 0};
                 w.transform().parent()->gameObject().SetActive(true);
             }},
    MoveCase{"MovedWhileDisabled", nullptr, [](GameObject& w) {
                 w.GetComponent<Collider2D>()->SetEnabled(false);
                 w.transform().localPosition = {kBall, 0};
                 w.GetComponent<Collider2D>()->SetEnabled(true);
             }},
    MoveCase{"MovedAfterAnotherStaticLeft", nullptr, [](GameObject& w) { w.transform().localPosition = {kBall, 0}; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
