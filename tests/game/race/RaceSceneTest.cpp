// The race scene as the game loads it after the splash: the tutorial's field on the grid, the
// start at the fourth count, the thumb through the touch plate, and the finish.
#include "game/core/SceneFlowFixture.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/audio/MusicManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/dev/GameTests.h"
#include "game/race/Car.h"
#include "game/race/CarBody.h"
#include "game/race/CarDamageIndicator.h"
#include "engine/render/Sprite.h"
#include "game/race/CarController.h"
#include "game/race/TrackManager.h"

namespace Korvella::Core::testing {
namespace {

class RaceSceneTest : public SceneFlowTest {
protected:
    TrackManager& IntoTheTutorialRace() {
        world.LoadScene("Splash");
        world.RunFor(4.1);
        EXPECT_EQ(world.ActiveScene(), "Gameplay");
        world.Frames(10);
        auto* manager = TrackManager::instance.lock();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
};

TEST_F(RaceSceneTest, TheTutorialFieldLinesUpAndTheRaceStartsAtTheFourthCount) {
    std::vector<int> counts;
    world.LoadScene("Splash");
    while (world.ActiveScene() != "Gameplay") world.Frame();
    auto* music = MusicManager::instance.lock();
    ASSERT_NE(music, nullptr);
    auto token = music->OnIntroCount.Add([&](int c) { counts.push_back(c); });
    world.Frames(10);
    auto* manager = TrackManager::instance.lock();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(TrackManager::initialised);
    EXPECT_TRUE(GameVars::sceneInitialised);
    // The tutorial's first race: the fourth count at once, and with it the race.
    EXPECT_EQ(counts, std::vector<int>{4});
    EXPECT_TRUE(manager->raceActive);
    EXPECT_TRUE(manager->finishedStartingUp);

    // One rival, two opponents and four drones with the player, every one named.
    ASSERT_EQ(manager->cars.size(), 8u);
    int rivals = 0, opponents = 0, drones = 0;
    for (Car* car : manager->cars) {
        rivals += car->isRival, opponents += car->isOpponent, drones += car->isDrone;
        EXPECT_FALSE(car->driverName.empty());
        EXPECT_NE(car->carBodyData, nullptr);
        // Each car is drawn as its own model.
        auto* body = car->carBody.lock();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(body->bodyRenderer->sprite, nullptr);
        EXPECT_EQ(body->bodyRenderer->sprite, engine::Sprite::Find(car->carBodyData->bodySprite));
        EXPECT_EQ(body->windowRenderer->sprite, engine::Sprite::Find(car->carBodyData->windowSprite));
        ASSERT_NE(car->carDamageIndicator.lock(), nullptr);
        EXPECT_TRUE(car->carDamageIndicator->gotCar);
    }
    EXPECT_EQ(rivals, 1);
    EXPECT_EQ(opponents, 2);
    EXPECT_EQ(drones, 4);
    ASSERT_NE(manager->player, nullptr);
    EXPECT_EQ(manager->player->driverName, "YOU");
    // A rolling start: the player on the starting line, the others ahead across the road.
    EXPECT_NEAR(manager->player->transform().position().y, manager->startLineY, 1.0f);
    for (Car* car : manager->positioningCars) EXPECT_GT(car->transform().position().y, manager->startLineY);
}

TEST_F(RaceSceneTest, TheStartOrdersTheComputerCarsAndDealsTheirModelsByRole) {
    TrackManager& manager = IntoTheTutorialRace();
    const auto& cars = manager.positioningCars;   // rivals and opponents, rearmost first
    ASSERT_EQ(cars.size(), 3u);
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cars[i]->desiredPos, int(cars.size() - i));
        if (i + 1 < cars.size()) {
            EXPECT_EQ(cars[i]->follower.lock(), cars[i + 1]);
            EXPECT_LE(cars[i]->position.y, cars[i + 1]->position.y + 1e-3f);
        } else {
            EXPECT_FALSE(cars[i]->hasFollower);
        }
    }
    for (Car* car : manager.cars) {
        const CarBodyData& model = *car->carBodyData;
        bool fits = car->isRival ? model.canBeRival : car->isOpponent ? model.canBeOpponent : car->isDrone ? model.canBeDrone : true;
        EXPECT_TRUE(fits) << car->driverName;
    }
    ASSERT_NE(manager.rival, nullptr);
    EXPECT_TRUE(manager.rival->isRival);
}

TEST_F(RaceSceneTest, TheThumbOnTheScreenPowersThePlayersCarAndEndsTheSlowStart) {
    TrackManager& manager = IntoTheTutorialRace();
    EXPECT_NEAR(GameVars::gameSpeed, 0.1f, 1e-6);   // rolling in slowly until the first touch
    CarController* controller = manager.player->carController.lock();
    ASSERT_NE(controller, nullptr);
    glm::vec2 middle{float(engine::Screen::width) / 2, float(engine::Screen::height) / 3};
    engine::Input::FeedPointerDown(0, middle);
    world.Frame();
    EXPECT_TRUE(controller->powerOn);
    EXPECT_EQ(GameVars::gameSpeed, 1);
    engine::Input::FeedPointerMove(0, middle + glm::vec2(60, 0));
    world.Frames(3);
    EXPECT_LT(controller->angle, 0);   // a slide to the right steers clockwise
    float y = manager.player->position.y;
    world.RunFor(2);
    EXPECT_GT(manager.player->position.y, y + 5);
    engine::Input::FeedPointerUp(0, middle);
    world.Frame();
    EXPECT_FALSE(controller->powerOn);
}

TEST_F(RaceSceneTest, TheFinishIsReportedOnceWhenThePlayerFirstCrossesTheLine) {
    TrackManager& manager = IntoTheTutorialRace();
    std::vector<int> places;
    auto* game = GameManager::instance.lock();
    ASSERT_NE(game, nullptr);
    auto token = game->OnPlayerFinished.Add([&](int place, const std::string&) { places.push_back(place); });
    GameTests::instance->playerAIDrive = true;
    TrackManager::PlayerInput();
    Car& player = *manager.player;
    for (int i = 0; i < 60 * 300 && !player.finished; ++i) world.Frame();
    ASSERT_TRUE(player.finished);
    world.Frame();
    float raceTime = manager.raceTime;
    EXPECT_GT(raceTime, 10);
    EXPECT_FALSE(manager.raceActive);
    // Pushed back below the line and across it again: no second report.
    player.rb->SetPosition({player.position.x, manager.finishLineY - 3});
    // Less than the two seconds after which the tutorial's end leaves the race scene.
    world.RunFor(1.5);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0], GameVars::lastPos);
    ASSERT_EQ(TrackManager::instance.lock(), &manager) << "the race scene is still there";
    EXPECT_FLOAT_EQ(manager.raceTime, raceTime);   // the clock stopped at the finish
}

} // namespace
} // namespace Korvella::Core::testing
