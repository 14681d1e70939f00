// Race control: the road queries, places and distances, the start at the fourth count, the
// race time, the drones moved ahead and the take-down slow motion.
#include "RaceFixture.h"

#include "engine/core/Time.h"
#include "game/core/audio/MusicManager.h"

#include <cmath>

namespace Korvella::Core::testing {
namespace {

class TrackManagerTest : public RaceTest {};

TEST_F(TrackManagerTest, RoadQueriesAlongTheRoadAndOffItsEnds) {
    struct Case {
        const char* what;
        glm::vec2 position;
        Surface surface;
        int roadPoint;
        glm::vec2 lookAhead, normal;
    };
    const Case cases[] = {
        {"on the tarmac", {1, 50.5f}, Surface::Tarmac, 50, {0, 52}, {1, 0}},
        {"on the road beside it", {-3.5f, 50.5f}, Surface::Road, 50, {0, 52}, {1, 0}},
        {"on the edge", {4.5f, 50.5f}, Surface::RoadEdge, 50, {0, 52}, {1, 0}},
        {"past the road's end", {7, 50.5f}, Surface::RoadEnd, 50, {0, 52}, {1, 0}},
        // Below the second point's centre, and beyond the last one: the first point, RoadEnd,
        // a look-ahead straight up.
        {"before the second point", {1, 0.5f}, Surface::RoadEnd, 0, {1, 2.5f}, {1, 0}},
        {"beyond the last point", {1, 500}, Surface::RoadEnd, 0, {1, 502}, {1, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        glm::vec2 lookAhead, normal;
        const CurveRoadPoint* point = nullptr;
        EXPECT_EQ(TrackManager::GetSurface(c.position, lookAhead, normal, point), c.surface);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->index, c.roadPoint);
        EXPECT_NEAR(lookAhead.x, c.lookAhead.x, 1e-4);
        EXPECT_NEAR(lookAhead.y, c.lookAhead.y, 1e-4);
        EXPECT_EQ(normal, c.normal);
    }
}

TEST_F(TrackManagerTest, TheLookAheadWalksTheRaceLineAndStopsPastTheLastPoint) {
    int index = 0;
    EXPECT_EQ(manager->GetLookAheadPoint(10, 0, index), glm::vec2(0, 10));
    glm::vec2 p = manager->GetLookAheadPoint(10, 2.5f, index);
    EXPECT_NEAR(p.y, 12.5f, 1e-4);
    EXPECT_EQ(index, 12);
    EXPECT_EQ(manager->GetLookAheadPoint(398, 5, index), glm::vec2(0, 400));   // last race line + (0, 1)
    EXPECT_EQ(manager->GetLookAheadPoint(-1, 5, index), glm::vec2(0, 400));
}

TEST_F(TrackManagerTest, TheCurrentSectionIsTheNearestRaceLineAroundTheRow) {
    EXPECT_EQ(manager->GetSection(10.5f), 10);
    EXPECT_EQ(manager->GetSection(1000), -1);
    // A road that turns back on itself: the nearest race line within 20 points wins.
    manager->roadPoints[12].raceLine = {0, 10.4f};
    manager->roadPoints[10].raceLine = {9, 10};
    EXPECT_EQ(manager->GetCurrentSection({0, 10.5f}), 12);
}

TEST_F(TrackManagerTest, TheSectionIsTheSameWhereverTheSearchStarts) {
    // A run of equal rows, as a level row standing still would give.
    for (size_t i = 100; i <= 110; ++i) manager->trackSections[i] = 100;
    const struct {
        float y;
        int section;
    } rows[] = {{-5, -1}, {0, 0}, {0.5f, 0}, {99.5f, 99}, {100, 110}, {105, 110}, {111, 111},
                {250.25f, 250}, {398.5f, 398}, {399, -1}, {1000, -1}, {std::nanf(""), -1}};
    const int starts[] = {-1000, -2, -1, 0, 1, 50, 99, 100, 105, 110, 111, 200, 398, 399, 400, 100000};
    for (auto& row : rows)
        for (int start : starts) {
            SCOPED_TRACE(::testing::Message() << "row " << row.y << " from " << start);
            EXPECT_EQ(manager->GetSection(row.y, start), row.section);
            EXPECT_EQ(manager->GetSection(row.y, start), manager->GetSection(row.y));
        }
}

TEST_F(TrackManagerTest, TheNearestRaceLineTiesToTheEarlierPoint) {
    // Halfway between two race-line points, and then with a nearer one further on.
    EXPECT_EQ(manager->GetCurrentSection({0, 10.5f}), 10);
    manager->roadPoints[14].raceLine = {0, 10.45f};
    EXPECT_EQ(manager->GetCurrentSection({0, 10.5f}), 14);
    // The road query started from any earlier answer gives the same point.
    for (int from : {0, 10, 14, 399}) {
        SCOPED_TRACE(from);
        glm::vec2 lookAhead, normal;
        const CurveRoadPoint* point = &manager->roadPoints[size_t(from)];
        TrackManager::GetSurface({0, 10.5f}, lookAhead, normal, point);
        EXPECT_EQ(point->index, 14);
    }
}

TEST_F(TrackManagerTest, HorizontalFractionAcrossTheTrackWidth) {
    auto level = std::make_shared<LevelData>();
    level->trackWidth = 10;
    manager->levelData = level;
    // trackPointLeft is at x -3: the fraction runs from -13 to 7.
    EXPECT_FLOAT_EQ(manager->GetHorizontalT(5, {-3, 5}), 0.5f);
    EXPECT_FLOAT_EQ(manager->GetHorizontalT(5, {-40, 5}), 0);
    EXPECT_EQ(manager->GetHorizontalPos(5, 1.5f), glm::vec2(7, 5));
    level->trackWidth = 0;
    EXPECT_FLOAT_EQ(manager->GetHorizontalT(5, {1, 5}), 0);
}

TEST_F(TrackManagerTest, PlacesShareEqualDistancesAndDronesNeverCountAhead) {
    Car& player = MakeCar(true, {0, 20});
    Car& level = MakeCar(false, {1, 20});
    Car& ahead = MakeCar(false, {0, 30});
    Car& drone = MakeCar(false, {0, 60});
    drone.isDrone = true;
    drone.onScreen = true;
    std::vector<Car*> leaders;
    auto token = manager->OnFirstPlaceChanged.Add([&](Car* car) { leaders.push_back(car); });
    manager->raceActive = true;
    manager->RaceUpdate(0.02f, 0.02f);
    EXPECT_EQ(ahead.racePosition, 1);
    EXPECT_EQ(player.racePosition, 2);
    EXPECT_EQ(level.racePosition, 2);
    EXPECT_EQ(drone.racePosition, 1);
    EXPECT_EQ(ahead.distanceFromPlayer, 10);
    EXPECT_TRUE(level.directlyInFrontOfPlayer == false && ahead.directlyInFrontOfPlayer);
    manager->RaceUpdate(0.02f, 0.02f);
    // Raised on the change into first place only, and never for the drone.
    EXPECT_EQ(leaders, std::vector<Car*>{&ahead});
    Car* found = nullptr;
    EXPECT_TRUE(manager->GetCarAtPos(1, found));
    EXPECT_EQ(found, &ahead);
    EXPECT_FALSE(manager->GetCarAtPos(5, found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(TrackManagerTest, ADroneBehindAndOutOfViewIsMovedAheadUnlessTheRoadEnds) {
    Car& player = MakeCar(true, {0, 100});
    Car& drone = MakeCar(false, {2, 90});
    drone.isDrone = true;
    drone.onScreen = false;
    manager->RaceUpdate(0.02f, 0.02f);
    EXPECT_NEAR(drone.position.y, 150, 1e-4);   // the first point 50 ahead of the player
    EXPECT_NEAR(drone.position.x, 0, 1e-4);     // on its race line
    EXPECT_NEAR(drone.distanceFromPlayer, 50, 1e-4);

    // Near the top of the road there is no point 50 ahead: the drone stays.
    player.position = {0, 380, 0};
    drone.position = {2, 370, 0};
    manager->RaceUpdate(0.02f, 0.02f);
    EXPECT_NEAR(drone.position.y, 370, 1e-4);
}

TEST_F(TrackManagerTest, OnlyTheFourthCountStartsTheRaceAndTheStartIsRaisedOnce) {
    int starts = 0;
    auto token = manager->OnRaceStart.Add([&] { ++starts; });
    for (int count : {0, 1, 2, 3}) manager->OnIntroCount(count);
    EXPECT_FALSE(manager->raceActive);
    manager->OnIntroCount(4);
    manager->OnIntroCount(4);
    EXPECT_TRUE(manager->raceActive);
    EXPECT_EQ(starts, 1);
}

TEST_F(TrackManagerTest, RaceTimeRunsWhileTheRaceIsOnAndStopsAtThePlayersFinish) {
    Car& player = MakeCar(true, {0, 10});
    manager->RaceUpdate(0.5f, 0.5f);
    EXPECT_EQ(manager->raceTime, 0);   // not started
    manager->raceActive = true;
    manager->RaceUpdate(0.5f, 0.5f);
    manager->RaceUpdate(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(manager->raceTime, 0.75f);
    player.finished = true;
    manager->RaceUpdate(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(manager->raceTime, 0.75f);
    EXPECT_FALSE(manager->raceActive);
    EXPECT_EQ(manager->playerEndRaceCam.priority, 12);
}

TEST_F(TrackManagerTest, TheGameSpeedEasesTowardRaceControlsAndStopsForPausesAndAdverts) {
    engine::Time::timeScale = 1;
    GameVars::gameSpeed = 0.1f;
    manager->RaceUpdate(0.01f, 0.01f);   // half of the way in a hundredth of a second
    EXPECT_NEAR(engine::Time::timeScale, 0.55f, 1e-5);
    manager->RaceUpdate(0.02f, 0.02f);
    EXPECT_NEAR(engine::Time::timeScale, 0.1f, 1e-5);
    GameVars::isPaused = true;
    manager->RaceUpdate(0.02f, 0.02f);
    EXPECT_EQ(engine::Time::timeScale, 0);
    GameVars::isPaused = false;
    GameVars::adOpen = true;
    manager->RaceUpdate(0.02f, 0.02f);
    EXPECT_EQ(engine::Time::timeScale, 0);
}

TEST_F(TrackManagerTest, TheTakeDownSlowMotionLastsOneAndAQuarterSecondsOfRealTime) {
    auto& board = engine::GameObject::Create("GameTests").AddComponent<GameTests>();
    Car& victim = MakeCar(false, {0, 30});
    manager->DoTakeDown(victim);
    EXPECT_TRUE(GameVars::inTakeDown);
    EXPECT_EQ(manager->takeDownCam.priority, 20);
    EXPECT_TRUE(board.playerAIDrive);
    struct Moment {
        double at;   // real seconds after the take-down
        float timeScale;
        bool inTakeDown, playerAIDrive;
    };
    const Moment moments[] = {{0.03, 1, true, true}, {0.1, 0.05f, true, true}, {0.85, 0.05f, false, true},
                              {1.05, 1, false, true}, {1.3, 1, false, false}};
    double elapsed = 0;
    for (auto& m : moments) {
        SCOPED_TRACE(m.at);
        world.RunFor(m.at - elapsed, 0.01f);
        elapsed = m.at;
        EXPECT_FLOAT_EQ(GameVars::takeDownTimeScale, m.timeScale);
        EXPECT_EQ(GameVars::inTakeDown, m.inTakeDown);
        EXPECT_EQ(board.playerAIDrive, m.playerAIDrive);
    }
}

} // namespace
} // namespace Korvella::Core::testing
