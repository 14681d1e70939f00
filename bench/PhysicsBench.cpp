// 40 capsule cars driving up a walled road for 10,000 fixed steps, through our physics world
// and through Box2D alone with the same bodies. Two roads: a straight corridor of 2,000 static
// wall boxes, and a winding one walled the way the game's track is: chunks of ten sections
// under one track object, each chunk with a concave outline collider on either side.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/World.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kCars = 40;
constexpr int kWallBoxesPerSide = 1000;
constexpr int kSteps = 10000;
constexpr float kDt = 0.02f;
// The winding road: 80 chunks of 10 sections of 1.25 m, so 160 outline colliders over 1 km.
constexpr int kChunks = 80;
constexpr int kSectionsPerChunk = 10;
constexpr float kSectionLength = 1.25f;

glm::vec2 CarStart(int i) { return {-2.0f + float(i % 5), 2.0f + float(i / 5) * 1.6f}; }
// Like the game's cars: each step the car is turned to its heading (here a weave that sends
// it into walls and neighbours) and pushed along its nose.
float CarHeading(int i, int step) { return 0.5f * std::sin(float(step) * 0.013f + float(i)); }
glm::vec2 CarForce(float headingRad) { return {-std::sin(headingRad) * 4.0f, std::cos(headingRad) * 4.0f}; }

class Driver final : public engine::Behaviour {
public:
    int index = 0, step = 0;
    engine::Rigidbody2D* rb = nullptr;
    int touches = 0;
    void FixedUpdate() override {
        float heading = CarHeading(index, step++);
        rb->SetAngularVelocity(0);
        rb->SetRotation(heading * engine::Mathf::Rad2Deg);
        rb->AddForce(CarForce(heading));
    }
    void OnCollisionEnter2D(const engine::Collision2D&) override { ++touches; }
};

// Centre of the winding road at height y, and its two edges: the inner (bollard) line at
// 4 m from the centre and the world edge 3 m further out.
float RoadCentre(float y) { return 3.0f * std::sin(y / 40.0f); }
glm::vec2 RoadEdge(float y, float side, float outward) { return {RoadCentre(y) + side * (4.0f + outward), y}; }

void BuildCars() {
    for (int i = 0; i < kCars; ++i) {
        auto& car = engine::GameObject::Create("Car");
        car.transform().SetPosition2D(CarStart(i));
        car.AddComponent<engine::CapsuleCollider2D>().SetSize({0.6f, 1.2f});
        auto& rb = car.AddComponent<engine::Rigidbody2D>();
        rb.SetDrag(1);
        rb.SetAngularDrag(2);
        auto& d = car.AddComponent<Driver>();
        d.index = i;
        d.rb = &rb;
    }
}

void BuildScene() {
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < kWallBoxesPerSide; ++k) {
            auto& wall = engine::GameObject::Create("Wall");
            wall.transform().SetPosition2D({side ? 4.0f : -4.0f, float(k) + 0.5f});
            wall.AddComponent<engine::BoxCollider2D>();
        }
    BuildCars();
}

void BuildTrackScene() {
    auto& track = engine::GameObject::Create("TrackRenderer");
    for (int c = 0; c < kChunks; ++c) {
        auto& chunk = engine::GameObject::Create("Chunk " + std::to_string(c), &track.transform());
        for (float side : {-1.0f, 1.0f}) {
            // Along the bollard line, then back along the world edge: a curved band.
            std::vector<glm::vec2> outline;
            for (int k = 0; k <= kSectionsPerChunk; ++k)
                outline.push_back(RoadEdge(float(c * kSectionsPerChunk + k) * kSectionLength, side, 0));
            for (int k = kSectionsPerChunk; k >= 0; --k)
                outline.push_back(RoadEdge(float(c * kSectionsPerChunk + k) * kSectionLength, side, 3));
            chunk.AddComponent<engine::PolygonCollider2D>().SetPoints(std::move(outline));
        }
    }
    BuildCars();
}

void RunPhysicsWorld(benchmark::State& state, void (*build)()) {
    double y = 0;
    int wallShapes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::testing::World>();
        build();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) world->Frame(kDt);   // one fixed step per frame
        state.PauseTiming();
        y = 0;
        for (auto* rb : world->runtime().FindObjectsOfType<engine::Rigidbody2D>()) y += rb->position().y;
        wallShapes = 0;
        for (b2Body* b = engine::PhysicsWorld::Instance().world().GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) wallShapes += b->GetType() == b2_staticBody;
        world.reset();
        state.ResumeTiming();
    }
    state.counters["steps/s"] = benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["meanCarY"] = y / kCars;
    state.counters["wallShapes"] = wallShapes;
}

void BM_PhysicsWorld_40Cars2000Walls(benchmark::State& state) { RunPhysicsWorld(state, BuildScene); }
BENCHMARK(BM_PhysicsWorld_40Cars2000Walls)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PhysicsWorld_40CarsTrackOutlines(benchmark::State& state) { RunPhysicsWorld(state, BuildTrackScene); }
BENCHMARK(BM_PhysicsWorld_40CarsTrackOutlines)->Unit(benchmark::kMillisecond)->Iterations(3);

void AddBareWallBoxes(b2World& world) {
    for (int side = 0; side < 2; ++side)
            for (int k = 0; k < kWallBoxesPerSide; ++k) {
                b2BodyDef def;
                def.position.Set(side ? 4.0f : -4.0f, float(k) + 0.5f);
                b2PolygonShape box;
                box.SetAsBox(0.5f, 0.5f);
                b2FixtureDef fd;
                fd.shape = &box;
                fd.friction = 0.4f;
                world.CreateBody(&def)->CreateFixture(&fd);
            }
}

// The track's walls as our world built them (the same convex pieces), copied body by body.
void AddBareTrackWalls(b2World& world) {
    engine::testing::World source;
    BuildTrackScene();
    for (b2Body* from = engine::PhysicsWorld::Instance().world().GetBodyList(); from; from = from->GetNext()) {
        if (from->GetType() != b2_staticBody) continue;
        b2BodyDef def;
        def.position = from->GetPosition();
        def.angle = from->GetAngle();
        b2Body* to = world.CreateBody(&def);
        for (b2Fixture* f = from->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            to->CreateFixture(&fd);
        }
    }
}

// The same scene on Box2D alone: walls, then cars made and driven as Driver does.
struct BareScene {
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, 0));
    std::vector<b2Body*> cars;
    int step = 0;

    explicit BareScene(void (*addWalls)(b2World&)) {
        addWalls(*world);
        for (int i = 0; i < kCars; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(CarStart(i).x, CarStart(i).y);
            def.linearDamping = 1;
            def.angularDamping = 2;
            b2Body* body = world->CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(0.3f, 0.3f);
            b2CircleShape top, bottom;
            top.m_radius = bottom.m_radius = 0.3f;
            top.m_p.Set(0, 0.3f);
            bottom.m_p.Set(0, -0.3f);
            for (const b2Shape* shape : {static_cast<const b2Shape*>(&box), static_cast<const b2Shape*>(&top), static_cast<const b2Shape*>(&bottom)}) {
                b2FixtureDef fd;
                fd.shape = shape;
                fd.density = 1;
                fd.friction = 0.4f;
                body->CreateFixture(&fd);
            }
            b2MassData md;
            body->GetMassData(&md);
            float k = 1 / md.mass;
            md.I = md.I * k;
            md.mass = 1;
            body->SetMassData(&md);
            cars.push_back(body);
        }
    }

    void Step() {
        for (int i = 0; i < kCars; ++i) {
            b2Body* car = cars[size_t(i)];
            float heading = CarHeading(i, step);
            car->SetAngularVelocity(0);
            car->SetTransform(car->GetPosition(), heading);
            glm::vec2 f = CarForce(heading);
            car->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
        }
        world->Step(kDt, 8, 3);
        ++step;
    }

    double MeanCarY() const {
        double y = 0;
        for (auto* c : cars) y += c->GetPosition().y;
        return y / kCars;
    }
};

void RunBare(benchmark::State& state, void (*addWalls)(b2World&)) {
    double y = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<BareScene>(addWalls);
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) scene->Step();
        state.PauseTiming();
        y = scene->MeanCarY();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["steps/s"] = benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["meanCarY"] = y;
}

void BM_Box2DBare_40Cars2000Walls(benchmark::State& state) { RunBare(state, AddBareWallBoxes); }
BENCHMARK(BM_Box2DBare_40Cars2000Walls)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Box2DBare_40CarsTrackOutlines(benchmark::State& state) { RunBare(state, AddBareTrackWalls); }
BENCHMARK(BM_Box2DBare_40CarsTrackOutlines)->Unit(benchmark::kMillisecond)->Iterations(3);

// Both worlds side by side, in turns of 100 steps, so that a busy machine slows both alike:
// the ratio of their times is what our wrapper costs.
void RunInTurns(benchmark::State& state, void (*build)(), void (*addWalls)(b2World&)) {
    using Clock = std::chrono::steady_clock;
    constexpr int kTurn = 100;
    Clock::duration ours{}, bare{};
    for (auto _ : state) {
        auto scene = std::make_unique<BareScene>(addWalls);
        auto world = std::make_unique<engine::testing::World>();
        build();
        for (int s = 0; s < kSteps; s += kTurn) {
            auto t0 = Clock::now();
            for (int k = 0; k < kTurn; ++k) world->Frame(kDt);
            auto t1 = Clock::now();
            for (int k = 0; k < kTurn; ++k) scene->Step();
            auto t2 = Clock::now();
            ours += t1 - t0;
            bare += t2 - t1;
        }
    }
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    double steps = double(kSteps) * double(state.iterations());
    state.counters["ours steps/s"] = steps / seconds(ours);
    state.counters["bare steps/s"] = steps / seconds(bare);
    state.counters["ours/bare"] = seconds(ours) / seconds(bare);
}

void BM_PhysicsWorldOverBare_40Cars2000Walls(benchmark::State& state) { RunInTurns(state, BuildScene, AddBareWallBoxes); }
BENCHMARK(BM_PhysicsWorldOverBare_40Cars2000Walls)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PhysicsWorldOverBare_40CarsTrackOutlines(benchmark::State& state) { RunInTurns(state, BuildTrackScene, AddBareTrackWalls); }
BENCHMARK(BM_PhysicsWorldOverBare_40CarsTrackOutlines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
