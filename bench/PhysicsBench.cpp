// 40 capsule cars driving up a walled corridor of 2,000 static wall boxes, 10,000 fixed
// steps, through our physics world and through Box2D alone with the same bodies.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/World.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>

namespace {

constexpr int kCars = 40;
constexpr int kWallBoxesPerSide = 1000;
constexpr int kSteps = 10000;
constexpr float kDt = 0.02f;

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

void BuildScene() {
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < kWallBoxesPerSide; ++k) {
            auto& wall = engine::GameObject::Create("Wall");
            wall.transform().SetPosition2D({side ? 4.0f : -4.0f, float(k) + 0.5f});
            wall.AddComponent<engine::BoxCollider2D>();
        }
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

void BM_PhysicsWorld_40Cars2000Walls(benchmark::State& state) {
    double y = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::testing::World>();
        BuildScene();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) world->Frame(kDt);   // one fixed step per frame
        state.PauseTiming();
        y = 0;
        for (auto* rb : world->runtime().FindObjectsOfType<engine::Rigidbody2D>()) y += rb->position().y;
        world.reset();
        state.ResumeTiming();
    }
    state.counters["steps/s"] = benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["meanCarY"] = y / kCars;
}
BENCHMARK(BM_PhysicsWorld_40Cars2000Walls)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Box2DBare_40Cars2000Walls(benchmark::State& state) {
    double y = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0, 0));
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < kWallBoxesPerSide; ++k) {
                b2BodyDef def;
                def.position.Set(side ? 4.0f : -4.0f, float(k) + 0.5f);
                b2PolygonShape box;
                box.SetAsBox(0.5f, 0.5f);
                b2FixtureDef fd;
                fd.shape = &box;
                fd.friction = 0.4f;
                world->CreateBody(&def)->CreateFixture(&fd);
            }
        std::vector<b2Body*> cars;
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
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) {
            for (int i = 0; i < kCars; ++i) {
                b2Body* car = cars[size_t(i)];
                float heading = CarHeading(i, s);
                car->SetAngularVelocity(0);
                car->SetTransform(car->GetPosition(), heading);
                glm::vec2 f = CarForce(heading);
                car->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
            }
            world->Step(kDt, 8, 3);
        }
        state.PauseTiming();
        y = 0;
        for (auto* c : cars) y += c->GetPosition().y;
        world.reset();
        state.ResumeTiming();
    }
    state.counters["steps/s"] = benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["meanCarY"] = y / kCars;
}
BENCHMARK(BM_Box2DBare_40Cars2000Walls)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
