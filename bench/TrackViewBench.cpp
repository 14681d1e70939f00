// The race scene's first frame, which builds the whole track (centre path, road points,
// transitions and curbs, every chunk's meshes, walls, decals and clouds), and a race frame of
// the tutorial's start drawn offscreen at the phone's full 1080 x 1920.
#include "game/track/CurveTrackCreator.h"
#include "game/track/render/TrackRenderer.h"
#include "game/track/render/TrackView.h"

#include "engine/app/Display.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/World.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace Korvella::Core;
using engine::GameObject;

void RegisterTrackScene() {
    engine::Scenes::Register("Bench Track", [] {
        auto& camera = GameObject::Create("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<engine::Camera>();
        ShowTrack(GameObject::Create("CurveTrackCreator").AddComponent<CurveTrackCreator>());
    });
}

// Timed by hand: the scene load (pools and all) is outside, only the frame that builds is in.
void BM_WholeTrackBuildInOneFrame(benchmark::State& state) {
    engine::testing::World world;
    RegisterTrackScene();
    size_t chunks = 0;
    for (auto _ : state) {
        world.LoadScene("Bench Track");
        auto start = std::chrono::steady_clock::now();
        world.Frame();
        auto took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        chunks = TrackRenderer::instance->renderedChunks.size();
    }
    state.counters["chunks"] = double(chunks);
}
BENCHMARK(BM_WholeTrackBuildInOneFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The chunks alone, from the same road points.
void BM_TrackChunksCalculate(benchmark::State& state) {
    engine::testing::World world;
    RegisterTrackScene();
    for (auto _ : state) {
        world.LoadScene("Bench Track");
        CurveTrackCreator built;
        built.ChooseEvent(CurveTrackCreator::TutorialEvent());
        built.DoBoth();
        auto start = std::chrono::steady_clock::now();
        TrackRenderer::instance->Calculate(built.roadPoints);
        auto took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
}
BENCHMARK(BM_TrackChunksCalculate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_TutorialStartRaceFrame(benchmark::State& state) {
    engine::testing::World world;
    auto& display = world.runtime().AddSystem(engine::Display::OpenOffscreen(1080, 1920));
    auto& render = world.runtime().AddSystem(std::make_unique<engine::RenderSystem>(&display));
    world.runtime().AddSystem(std::make_unique<engine::UISystem>());
    RegisterTrackScene();
    world.LoadScene("Bench Track");
    world.Frames(5);   // built, initialised, the chunks around the start switched on
    for (auto _ : state) world.Frame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = render.lastFrameStats().triangles;
    state.counters["drawCalls"] = render.lastFrameStats().drawCalls;
}
BENCHMARK(BM_TutorialStartRaceFrame)->Unit(benchmark::kMillisecond);

} // namespace
