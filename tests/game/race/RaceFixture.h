#pragma once
// Race control over a straight road up the screen with the race switched on, for the tests of
// the cars and of race control itself. Road point i sits at y = i; the track band (tarmac) is
// 3 wide on either side, then the road, its edge and its end, each one wider.
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/testing/World.h"
#include "game/core/GameSettings.h"
#include "game/core/GameVars.h"
#include "game/core/dev/GameTests.h"
#include "game/core/util/RNG.h"
#include "game/race/Car.h"
#include "game/race/RaceScene.h"
#include "game/race/TrackManager.h"

#include <gtest/gtest.h>

namespace Korvella::Core::testing {

inline std::vector<CurveRoadPoint> StraightRoad(int count, float trackT = 0.9f) {
    std::vector<CurveRoadPoint> points(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& p = points[size_t(i)];
        float y = float(i);
        p.index = i;
        p.roadCenter = p.raceLine = {0, y};
        p.direction = {0, 1};
        p.normal = {1, 0};
        p.hasTarmac = true;
        p.straightValue = 1;
        p.trackT = trackT;
        p.trackPointLeft = {-3, y, 0}, p.trackPointRight = {3, y, 0};
        p.sideRoadLeft = {-4, y, 0}, p.sideRoadRight = {4, y, 0};
        p.edgeRoadLeft = {-5, y, 0}, p.edgeRoadRight = {5, y, 0};
        p.endRoadLeft = {-6, y, 0}, p.endRoadRight = {6, y, 0};
        p.worldEdgeLeft = {-8, y, 0}, p.worldEdgeRight = {8, y, 0};
    }
    return points;
}

class RaceTest : public ::testing::Test {
protected:
    RaceTest() {
        GameVars::Init();
        GameVars::isDemoScene = false;
        GameVars::inMenu = false;
        Car::Init();
        TrackManager::instance.reset();
        TrackManager::initialised = false;
        GameTests::instance.reset();
        GameSettings::instance.reset();
        engine::Random::InitState(3);
        RNG::Init(1);
        manager = &engine::GameObject::Create("Track Manager").AddComponent<TrackManager>();
        manager->SetUpData(StraightRoad(400), nullptr, nullptr, 0, 300);
        GameVars::sceneInitialised = true;
    }
    ~RaceTest() override {
        engine::Time::timeScale = 1;
        GameVars::Init();
    }

    // A car as the race makes it, active, on the road at (x, y) and registered with race control.
    Car& MakeCar(bool isPlayer, glm::vec2 at = {0, 10}) {
        Car* car = RaceScene::MakeCar(nullptr, isPlayer);
        car->gameObject().SetActive(true);
        car->transform().SetPosition({at.x, at.y, 0});
        car->position = {at.x, at.y, 0};
        car->currentPoint = &manager->GetRoadPoint(int(at.y));
        manager->AddCar(*car);
        return *car;
    }

    engine::testing::World world;
    TrackManager* manager = nullptr;
};

} // namespace Korvella::Core::testing
