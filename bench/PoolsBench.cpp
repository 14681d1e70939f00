// The pools are made once when the race scene starts (inside its first frame), and a chunk
// that comes near the camera takes its objects from them: both must stay far inside a frame.
#include "game/core/pools/PoolManager.h"
#include "game/track/CurveTrackCreator.h"

#include "engine/core/Templates.h"
#include "engine/testing/World.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <string>

namespace {

using namespace Korvella::Core;

class BenchPiece final : public PooledObject {};

// Stand-in templates of the track's kinds, a root and one child, as a sprite object has.
void RegisterStandIns() {
    for (int i = 0; i < 8; ++i)
        engine::Templates::Register(std::string(kPoolIdNames[i]), [i](engine::GameObject& root) {
            root.AddComponent<BenchPiece>().poolId = PoolId(i);
            engine::GameObject::Create("Sprite", &root.transform());
        });
}

PoolManager& DesertPools() {
    auto& track = engine::GameObject::Create("Track");
    track.SetActive(false);
    auto& creator = track.AddComponent<CurveTrackCreator>();
    creator.ChooseEvent(CurveTrackCreator::TutorialEvent());
    auto& object = engine::GameObject::Create("Pools");
    object.SetActive(false);
    auto& manager = object.AddComponent<PoolManager>();
    manager.curveTrackCreator = &creator;
    object.SetActive(true);
    return manager;
}

void BM_CreateWorldPools(benchmark::State& state) {
    engine::testing::World world;
    RegisterStandIns();
    PoolManager& manager = DesertPools();
    for (auto _ : state) {
        manager.CreatePools();
        benchmark::DoNotOptimize(manager.spawnedPool.data());
    }
    state.counters["copies"] = double(manager.spawnedPool.size());
}
BENCHMARK(BM_CreateWorldPools)->Unit(benchmark::kMillisecond);

// One chunk switched on and off: 20 bollards, 10 fence segments, 10 coins and 20 trees.
void BM_ChunkTakesAndReturnsItsObjects(benchmark::State& state) {
    engine::testing::World world;
    RegisterStandIns();
    PoolManager& manager = DesertPools();
    std::vector<PooledObject*> taken;
    const std::pair<PoolId, int> chunk[] = {{PoolId::Bollard, 20}, {PoolId::Fence, 10}, {PoolId::Coin, 10}, {PoolId::Tree, 20}};
    for (auto _ : state) {
        for (auto [kind, n] : chunk)
            for (int i = 0; i < n; ++i)
                if (PooledObject* copy = nullptr; manager.GetFromPool(kind, copy)) taken.push_back(copy);
        for (auto* copy : taken) copy->PutBackInPool();
        taken.clear();
    }
}
BENCHMARK(BM_ChunkTakesAndReturnsItsObjects)->Unit(benchmark::kMicrosecond);

} // namespace
