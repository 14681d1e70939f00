// Building the default (tutorial) event's track: the centre path and every road-point stage.
// The whole track is built in one frame at the race start, so it must stay far inside 16.7 ms.
#include "game/track/CurveTrackCreator.h"

#include <benchmark/benchmark.h>

namespace {

using Korvella::Core::CurveTrackCreator;

void BM_TrackGeneration(benchmark::State& state) {
    auto event = CurveTrackCreator::TutorialEvent();
    CurveTrackCreator warm;   // loads the assets into the cache once
    warm.ChooseEvent(event);
    warm.DoBoth();
    size_t points = 0;
    for (auto _ : state) {
        CurveTrackCreator creator;
        creator.ChooseEvent(event);
        creator.DoBoth();
        points = creator.roadPoints.size();
        benchmark::DoNotOptimize(creator.roadPoints.data());
    }
    state.counters["roadPoints"] = double(points);
}
BENCHMARK(BM_TrackGeneration)->Unit(benchmark::kMillisecond);

void BM_TrackGenerationStages(benchmark::State& state) {
    CurveTrackCreator creator;
    creator.ChooseEvent(CurveTrackCreator::TutorialEvent());
    creator.DoBoth();
    for (auto _ : state) {
        creator.DoRenderData();   // road points only, on the same path
        benchmark::DoNotOptimize(creator.roadPoints.data());
    }
}
BENCHMARK(BM_TrackGenerationStages)->Unit(benchmark::kMillisecond);

} // namespace
