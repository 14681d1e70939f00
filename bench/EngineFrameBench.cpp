// A headless frame with many active components and waiting routines.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

#include <benchmark/benchmark.h>

namespace {

// Measures one engine frame over 5,000 components that do a little work in Update and 1,000 whose
// routines only wait.
class Spinner final : public engine::Behaviour {
public:
    float angle = 0;
    void Update() override { angle += 90.0f * engine::Time::deltaTime; }
};

class Waiter final : public engine::Behaviour {
public:
    void Start() override { StartRoutine(Wait()); }
    engine::Routine Wait() {
        // At 1/60 s a frame this wait lasts about 60,000 frames, so the routines are nearly always
        // suspended while timed.
        for (;;) co_await engine::WaitForSeconds{1000.0f};
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    engine::testing::World world;
    for (int i = 0; i < 5000; ++i) engine::GameObject::Create("Spinner").AddComponent<Spinner>();
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("Waiter").AddComponent<Waiter>();
    // One untimed frame lets the Start calls run, so the routines are already waiting when timing
    // begins.
    world.Frame();
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.counters["components"] = 6000;
    state.counters["routines"] = double(world.runtime().runningRoutineCount());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

} // namespace
