// The field of a race: roles from the event's counts, more cars made when the scene has too
// few, the single-file grid, the rolling-start spread and the drones along the race.
#include "RaceFixture.h"

#include "game/race/StartingGrid.h"
#include "game/track/CurveTrackCreator.h"

namespace Korvella::Core::testing {
namespace {

class StartingGridTest : public RaceTest {
protected:
    StartingGridTest() {
        settings = &engine::GameObject::Create("Settings").AddComponent<GameSettings>();
        creator.ChooseEvent(CurveTrackCreator::TutorialEvent());
        creator.DoBoth();   // no player yet: the track only
        creator.player = RaceScene::MakeCar(nullptr, true);
        for (int i = 0; i < 4; ++i) creator.aiCars.push_back(RaceScene::MakeCar(nullptr, false));
        made = creator.aiCars;
        creator.carTemplate = [this](engine::Transform* parent) {
            Car* car = RaceScene::MakeCar(parent, false);
            made.push_back(car);
            return car;
        };
    }
    DailyEvent& Event() { return creator.eventData->data; }
    glm::vec3 At(const Car* car) const { return car->transform().position(); }

    GameSettings* settings = nullptr;
    CurveTrackCreator creator;
    std::vector<Car*> made;
};

TEST_F(StartingGridTest, RolesFollowTheCountsAndMissingCarsAreMade) {
    settings->rollingStart = false;
    Event().rivalCount = 2, Event().opponentCount = 1, Event().droneCount = 3;
    StartingGrid::Place(creator);
    ASSERT_EQ(creator.aiCars.size(), 6u);   // two more than the scene had
    EXPECT_EQ(made.size(), 6u);
    const char* names[] = {"RIVAL", "RIVAL", "OPPONENT", "DRONE", "DRONE", "DRONE"};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        Car* car = creator.aiCars[i];
        EXPECT_EQ(car->gameObject().name, names[i]);
        EXPECT_TRUE(car->gameObject().activeSelf());
        EXPECT_TRUE(car->autoDrive);
        EXPECT_EQ(car->pathList.size(), creator.pathList.size());
    }
    // Drones stand along the race beyond the start, facing along the road.
    for (size_t i = 3; i < 6; ++i) EXPECT_GT(At(creator.aiCars[i]).y, creator.startY + 19);
}

TEST_F(StartingGridTest, SurplusCarsBecomeDronesThatStayOffTheRoad) {
    Event().rivalCount = 1, Event().opponentCount = 1, Event().droneCount = 1;
    StartingGrid::Place(creator);
    int active = 0;
    for (Car* car : creator.aiCars) active += car->gameObject().activeSelf();
    EXPECT_EQ(active, 3);
    EXPECT_FALSE(creator.aiCars[3]->gameObject().activeSelf());
    EXPECT_TRUE(creator.aiCars[3]->isDrone);
}

TEST_F(StartingGridTest, TheSingleFileGridAlternatesRightAndLeftWithThePlayerInItsPlace) {
    settings->rollingStart = false;
    struct Case {
        int playerPos;
        size_t row;   // the player's row behind the line, from 0
    };
    for (auto c : {Case{1, 0}, Case{2, 1}, Case{-1, 3}}) {
        SCOPED_TRACE(c.playerPos);
        Event().rivalCount = 2, Event().opponentCount = 1, Event().droneCount = 0, Event().playerPos = c.playerPos;
        for (Car* car : creator.aiCars) car->isOpponent = false;
        StartingGrid::Place(creator);
        glm::vec3 start = creator.startingLine.position;
        glm::vec3 p = At(creator.player);
        EXPECT_NEAR(p.y, start.y - creator.carPositioning.y * float(c.row + 1), 1e-4);
        EXPECT_NEAR(p.x, start.x + creator.carPositioning.x * (c.row % 2 == 0 ? 1 : -1), 1e-4);
    }
}

TEST_F(StartingGridTest, WithoutRivalsAndOpponentsTheCarsLineUpStraight) {
    settings->rollingStart = false;
    Event().rivalCount = 0, Event().opponentCount = 0, Event().droneCount = 0;
    StartingGrid::Place(creator);
    EXPECT_NEAR(At(creator.player).x, creator.startingLine.position.x, 1e-4);
}

TEST_F(StartingGridTest, ARollingStartSpreadsTheFieldAheadAcrossTheRoad) {
    Event().rivalCount = 2, Event().opponentCount = 2, Event().droneCount = 0;
    StartingGrid::Place(creator);
    EXPECT_NEAR(At(creator.player).y, creator.startY, 1e-4);
    EXPECT_NEAR(At(creator.player).x, creator.startingLine.position.x, 1e-4);
    float previous = 1e9f;
    for (Car* car : creator.aiCars) {
        if (car->isDrone) continue;
        glm::vec3 p = At(car);
        EXPECT_GT(p.y, creator.startY);
        EXPECT_LE(p.y, previous);   // the first furthest ahead
        previous = p.y;
        const CurveRoadPoint& row = creator.roadPoints[size_t(creator.GetRoadPoint(p.y))];
        EXPECT_GE(p.x, std::min(row.endRoadLeft.x, row.endRoadRight.x) - 1e-3);
        EXPECT_LE(p.x, std::max(row.endRoadLeft.x, row.endRoadRight.x) + 1e-3);
    }
}

TEST_F(StartingGridTest, InTheDemoTheGridFormsBeyondTheStartingLine) {
    settings->rollingStart = false;
    GameVars::isDemoScene = true;
    Event().rivalCount = 1, Event().opponentCount = 0, Event().droneCount = 0;
    StartingGrid::Place(creator);
    EXPECT_GT(At(creator.player).y, creator.levelData->startingLineStartAt + 75 - 3);
}

} // namespace
} // namespace Korvella::Core::testing

namespace Korvella::Core::testing {
namespace {

class CarCreationTest : public RaceTest {};

// The seeded stream is what makes the same event give the same field: each car draws four
// values when it first wakes (its oil time, one unused, its drone speed and its catch-up gap),
// and a car that never wakes draws none.
TEST_F(CarCreationTest, ACarMakesFourSeededDrawsWhenItFirstWakes) {
    uint64_t before = RNG::drawCount();
    Car* car = RaceScene::MakeCar(nullptr, false);
    EXPECT_EQ(RNG::drawCount(), before);   // made inactive
    car->gameObject().SetActive(true);
    EXPECT_EQ(RNG::drawCount(), before + 4);
    car->gameObject().SetActive(false);
    car->gameObject().SetActive(true);
    EXPECT_EQ(RNG::drawCount(), before + 4);
    const auto& s = *car->carDrivingSettings;
    EXPECT_GE(car->droneSpeedMultiplier, s.droneSpeedMultiplier.minValue);
    EXPECT_LE(car->droneSpeedMultiplier, s.droneSpeedMultiplier.maxValue);
    EXPECT_GE(car->rubberBandingGap, s.rubberBandingGap.minValue);
    EXPECT_LE(car->rubberBandingGap, s.rubberBandingGap.maxValue);
    EXPECT_FLOAT_EQ(car->transform().localScale.x, 0.35f);
}

} // namespace
} // namespace Korvella::Core::testing
