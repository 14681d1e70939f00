// The race: a whole race of the largest field (an island's boss level, 20 computer cars)
// driven headless at the fixed step, beside real time; and the race logic's own cost per fixed
// step (the cars' driving model, fake height and controller, their frame update and race
// control), beside Box2D's step of the same world.
#include "engine/app/Display.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/World.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameScenes.h"
#include "game/core/GameVars.h"
#include "game/core/dev/GameTests.h"
#include "game/menus/Island.h"
#include "game/race/Car.h"
#include "game/race/CarController.h"
#include "game/race/FakeYDetector.h"
#include "game/race/RaceScene.h"
#include "game/race/SurfaceDetector.h"
#include "game/race/TrackManager.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

namespace {

using namespace Korvella::Core;

constexpr float kStep = 0.02f;   // one fixed step a frame

// The boss level of the first island variant: the largest field of the authored races.
ActiveDailyEvent LargestField() {
    auto island = engine::Assets::Load<Island>("Islands/Variants/Sandbar Isle A");
    return ActiveDailyEvent(island->locations.back().eventData);
}

// A race scene as the race runner loads it, the player driving itself, the slow start lifted;
// with the headless executable's systems: an offscreen display that draws no frame unless
// asked, the cameras and the UI over it, the physics and the null audio device.
std::unique_ptr<engine::testing::World> StartRace() {
    auto world = std::make_unique<engine::testing::World>();
    auto& display = world->runtime().AddSystem(engine::Display::OpenOffscreen(540, 960));
    display.drawEveryFrame = false;
    world->runtime().AddSystem(std::make_unique<engine::RenderSystem>(&display));
    world->runtime().AddSystem(std::make_unique<engine::UISystem>());
    if (!engine::PhysicsWorld::Find()) world->runtime().AddSystem(std::make_unique<engine::PhysicsWorld>());
    if (!engine::AudioSystem::Find()) world->runtime().AddSystem(std::make_unique<engine::AudioSystem>());
    LoadTimeResets();
    RegisterGameScenes();
    engine::Random::InitState(1);
    RaceScene::runnerEvent = LargestField();
    engine::Scenes::Register("Bench", [] { CreatePersistentManagers(); });
    world->LoadScene("Bench");
    world->Frame(kStep);
    GameVars::inMenu = false;
    GameVars::isDemoScene = false;
    GameVars::tutorialLevel = -1;
    world->LoadScene("Gameplay");
    while (!GameVars::sceneInitialised) world->Frame(kStep);
    GameTests::instance->playerAIDrive = true;
    TrackManager::PlayerInput();
    return world;
}

void BM_RaceLargestFieldHeadless(benchmark::State& state) {
    double raceTime = 0, wall = 0, steps = 0;
    size_t cars = 0;
    for (auto _ : state) {
        auto started = std::chrono::steady_clock::now();
        auto world = StartRace();
        TrackManager& manager = *TrackManager::instance.lock();
        int frames = 0;
        while (!manager.player->finished && manager.raceTime < 1200) {
            world->Frame(kStep);
            ++frames;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        raceTime += manager.raceTime;
        steps += frames;
        cars = manager.cars.size();
    }
    state.counters["cars"] = double(cars);
    state.counters["raceSeconds"] = raceTime / double(state.iterations());
    state.counters["fixedSteps"] = steps / double(state.iterations());
    state.counters["timesRealTime"] = raceTime / wall;
}
BENCHMARK(BM_RaceLargestFieldHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

// Mid-race: the same field 30 s in, where every car is on the move.
std::unique_ptr<engine::testing::World> MidRace() {
    auto world = StartRace();
    for (int i = 0; i < 1500; ++i) world->Frame(kStep);
    return world;
}

// The broad-phase proxies of the cars' shapes, to tell which of them a turn moved in the tree.
struct CarProxies {
    const b2BroadPhase* broadPhase = nullptr;
    std::vector<int32> ids;
    std::vector<b2AABB> boxes;

    void Find(const TrackManager& manager, const b2World& box2d) {
        broadPhase = &box2d.GetContactManager().m_broadPhase;
        ids.clear();
        for (const Car* car : manager.cars) {
            if (!car->rb || !car->rb->body()) continue;
            for (const b2Fixture* f = car->rb->body()->GetFixtureList(); f; f = f->GetNext()) {
                struct Query {
                    const b2BroadPhase* broadPhase;
                    const b2Fixture* fixture;
                    std::vector<int32>* out;
                    bool QueryCallback(int32 id) {
                        if (static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(id))->fixture == fixture) out->push_back(id);
                        return true;
                    }
                } query{broadPhase, f, &ids};
                broadPhase->Query(&query, f->GetAABB(0));
            }
        }
    }
    void Take() {
        boxes.resize(ids.size());
        for (size_t i = 0; i < ids.size(); ++i) boxes[i] = broadPhase->GetFatAABB(ids[i]);
    }
    // How many of them were put back into the tree since Take (a new fat box).
    size_t Moved() const {
        size_t moved = 0;
        for (size_t i = 0; i < ids.size(); ++i) {
            const b2AABB& now = broadPhase->GetFatAABB(ids[i]);
            if (now.lowerBound != boxes[i].lowerBound || now.upperBound != boxes[i].upperBound) ++moved;
        }
        return moved;
    }
};

// What the race adds to one fixed step and its frame: every car's physics step (controller,
// fake height, driving model, with the turn it hands to Box2D), its road sampling and frame
// update, and race control, inside the race as it runs. Each iteration first steps Box2D once
// with what the logic asked of it last time (not counted) and moves the clocks on as the frame
// loop does, then runs the logic (counted). So the cars drive on, and each car's turn meets
// the broad-phase boxes that the step has just stretched along its motion, as in the race:
// a world that is not stepped gives the same turn again and again, which Box2D finds already
// done. With `fitted`, each car is first set down where it stands (not counted), which fits
// its boxes to it, so its turn rarely moves them: the difference between the two is the
// broad-phase work the turns ask of Box2D. The count of iterations is fixed, so the race is
// still on when it ends.
void RaceLogic(benchmark::State& state, bool fitted) {
    auto world = MidRace();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Instance();
    TrackManager& manager = *TrackManager::instance.lock();
    CarProxies proxies;
    proxies.Find(manager, physics.world());
    double moved = 0;
    for (auto _ : state) {
        physics.Step(kStep);
        ++engine::Time::frameCount;
        engine::Time::time += kStep;
        engine::Time::fixedTime += kStep;
        if (fitted)
            for (Car* car : manager.cars)
                if (b2Body* body = car->rb ? car->rb->body() : nullptr) body->SetTransform(body->GetPosition(), body->GetAngle());
        proxies.Take();
        auto started = std::chrono::steady_clock::now();
        for (Car* car : manager.cars) {
            if (!car->gameObject().activeInHierarchy()) continue;
            if (auto* controller = car->carController.lock()) controller->FixedUpdate();
            if (auto* fy = car->fakeYDetector.lock()) fy->Step(kStep, glm::length(car->velocity));
            car->Step(kStep);
        }
        for (Car* car : manager.cars) {
            if (!car->gameObject().activeInHierarchy()) continue;
            if (auto* detector = car->surfaceDetector.lock()) detector->Update();
            car->FrameUpdate(kStep);
            if (auto* controller = car->carController.lock()) controller->Update();
        }
        manager.RaceUpdate(kStep, kStep);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        moved += double(proxies.Moved());
    }
    state.counters["cars"] = double(manager.cars.size());
    state.counters["carShapes"] = double(proxies.ids.size());
    state.counters["shapesMovedByTurns"] = moved / double(state.iterations());
    state.counters["raceRunning"] = manager.player->finished ? 0.0 : 1.0;
}

void BM_RaceLogicPerFixedStep(benchmark::State& state) { RaceLogic(state, false); }
BENCHMARK(BM_RaceLogicPerFixedStep)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

void BM_RaceLogicFittedBoxes(benchmark::State& state) { RaceLogic(state, true); }
BENCHMARK(BM_RaceLogicFittedBoxes)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

// Awake bodies and touching contacts of a world, to show the step measured is that of a race.
void CountAwake(const b2World& box2d, size_t& awake, size_t& touching) {
    awake = touching = 0;
    for (const b2Body* b = box2d.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() != b2_staticBody && b->IsAwake()) ++awake;
    for (const b2Contact* c = box2d.GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) ++touching;
}

// Box2D's own step of that race as it runs: every iteration plays one whole fixed step of the
// race from 30 s in, and only Box2D's step inside it (its own step timer, from finding the new
// contacts to the last time-of-impact solve) is counted. Stepping the mid-race world again and
// again without the race would measure a world coming to rest: its cars lose their speed and
// fall asleep (of 21 awake bodies, 2 were left), and that step costs a tenth of the race's.
// The count of iterations is fixed, so the race is still on when it ends.
void BM_RaceBox2DStep(benchmark::State& state) {
    auto world = MidRace();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Instance();
    const b2World& box2d = physics.world();
    TrackManager& manager = *TrackManager::instance.lock();
    double awake = 0, touching = 0, steps = 0;
    for (auto _ : state) {
        uint64_t before = physics.stepCount();
        world->Frame(kStep);
        bool stepped = physics.stepCount() == before + 1;
        state.SetIterationTime(stepped ? double(box2d.GetProfile().step) / 1000 : 0.0);
        if (!stepped) continue;
        size_t a = 0, t = 0;
        CountAwake(box2d, a, t);
        awake += double(a);
        touching += double(t);
        ++steps;
    }
    state.counters["cars"] = double(manager.cars.size());
    state.counters["awakeBodies"] = steps > 0 ? awake / steps : 0.0;
    state.counters["touchingContacts"] = steps > 0 ? touching / steps : 0.0;
    state.counters["raceRunning"] = manager.player->finished ? 0.0 : 1.0;
}
BENCHMARK(BM_RaceBox2DStep)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

} // namespace
