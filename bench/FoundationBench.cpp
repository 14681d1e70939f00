// The seeded source and the event catalogue's start-up.
#include "game/core/data/EventsList.h"
#include "game/core/util/RNG.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Korvella::Core;

// Times a million draws from the seeded generator, and a full load of the event list from its
// files. The seed is set once, so later iterations carry on the same sequence.
void BM_RNGRangeMillion(benchmark::State& state) {
    RNG::Init(1);
    for (auto _ : state) {
        // Starting again from 0 keeps the total within an int: a million draws of at most 100
        // reach 100,000,000.
        int sum = 0;
        for (int n = 0; n < 1000000; ++n) sum += RNG::Range(0, 100);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RNGRangeMillion)->Unit(benchmark::kMillisecond);

void BM_EventsListLoad(benchmark::State& state) {
    engine::testing::World world;
    for (auto _ : state) {
        engine::Assets::ClearCache();   // read every file again, as at start-up
        auto& list = engine::GameObject::Create("EventsList").AddComponent<EventsList>();
        list.GetEvents();
        benchmark::DoNotOptimize(list.events.size());
        // The shared instance is cleared before its object is destroyed, so the next iteration
        // starts without it.
        EventsList::instance.reset();
        engine::GameObject::DestroyImmediate(&list.gameObject());
    }
}
BENCHMARK(BM_EventsListLoad)->Unit(benchmark::kMillisecond);

} // namespace
