// Frames drawn offscreen on the software renderer at the phone's full 1080 x 1920.
#include "engine/app/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// Sets up what one benchmark draws with. The display is added first because RenderSystem keeps
// working through the pointer to it.
struct Offscreen {
    engine::testing::World world;
    Offscreen() {
        Display& d = world.runtime().AddSystem(Display::OpenOffscreen(1080, 1920));
        world.runtime().AddSystem(std::make_unique<RenderSystem>(&d));
        world.runtime().AddSystem(std::make_unique<UISystem>());
        auto& cam = GameObject::Create("Camera").AddComponent<Camera>();
        cam.transform().localPosition = {0, 0, -10};
        // Half the visible height: 2 * 16 = 32 units high and 32 * 1080 / 1920 = 18 wide. The 18 x
        // 32 meshes below are sized to fill this view.
        cam.orthographicSize = 16;   // about 18 x 32 world units on screen
    }
};

std::shared_ptr<Sprite> CarSprite() {
    auto t = std::make_shared<Texture>(64, 128);
    // Columns 5 to 59 are opaque and the rest fully transparent, so the sprite has see-through
    // side edges. The largest products, 63 * 4 = 252 and 127 * 2 = 254, still fit in a uint8_t.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 64; ++x) t->SetPixel(x, y, {uint8_t(x * 4), uint8_t(y * 2), 200, uint8_t(x > 4 && x < 60 ? 255 : 0)});
    return Sprite::Create(t, {0, 0, 64, 128}, {0.5f, 0.5f}, 128);
}

// One sprite is shared by the whole batch, and positions and angles depend on the index alone, so
// runs draw the same scene.
void AddSprites(int count, float spread) {
    auto sprite = CarSprite();
    for (int i = 0; i < count; ++i) {
        auto& s = GameObject::Create("Sprite").AddComponent<SpriteRenderer>();
        s.sprite = sprite;
        // Wraps the index into a box centred on the origin. With spread 17, sprite 20 gets x =
        // 27.4 mod 17 - 8.5 = 1.9 and y = 42.2 mod 28.9 - 14.45 = -1.15, so centres stay inside
        // the view.
        s.transform().localPosition = {std::fmod(float(i) * 1.37f, spread) - spread / 2, std::fmod(float(i) * 2.11f, spread * 1.7f) - spread * 0.85f, 0};
        s.transform().SetLocalAngle(float(i * 37 % 360));
    }
}

// Lays quads out in ten columns; a count that is not a multiple of ten is rounded down, so 2005
// still gives 200 rows.
void AddMesh(int quads, glm::vec2 size) {
    auto& road = GameObject::Create("Road");
    auto& mesh = road.AddComponent<MeshFilter>().EnsureMesh();
    int cols = 10, rows = quads / cols;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            float x0 = -size.x / 2 + size.x * float(c) / float(cols), x1 = x0 + size.x / float(cols);
            float y0 = -size.y / 2 + size.y * float(r) / float(rows), y1 = y0 + size.y / float(rows);
            // Index of this quad's first corner, read before its four vertices are appended. Quads
            // share no vertices, which lets each keep one flat colour.
            int b = int(mesh.vertices.size());
            mesh.vertices.insert(mesh.vertices.end(), {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}});
            Color col{float(c) / float(cols), float(r % 7) / 7.0f, 0.5f, 1};
            mesh.colors.insert(mesh.colors.end(), 4, col);
            mesh.triangles.insert(mesh.triangles.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
        }
    road.AddComponent<MeshRenderer>().sortingLayerName = "Road";
}

// Draws one frame before timing starts, so first-frame setup stays out of the result. The draw
// call and triangle counters describe the last frame, not a sum.
void Run(benchmark::State& state, Offscreen& scene) {
    scene.world.Frame();
    for (auto _ : state) scene.world.Frame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    if (auto* r = RenderSystem::Find()) {
        state.counters["drawCalls"] = r->lastFrameStats().drawCalls;
        state.counters["triangles"] = r->lastFrameStats().triangles;
    }
}

void BM_FiveThousandSprites(benchmark::State& state) {
    Offscreen scene;
    AddSprites(5000, 17);
    Run(state, scene);
}
BENCHMARK(BM_FiveThousandSprites)->Unit(benchmark::kMillisecond);

void BM_ColouredMesh2000Quads(benchmark::State& state) {
    Offscreen scene;
    AddMesh(2000, {18, 32});
    Run(state, scene);
}
BENCHMARK(BM_ColouredMesh2000Quads)->Unit(benchmark::kMillisecond);

// About what a race shows: three chunks of road meshes (~2,000 quads over the screen),
// a few hundred track objects and cars, and the race HUD.
void BM_RaceSizedFrame(benchmark::State& state) {
    Offscreen scene;
    AddMesh(2000, {18, 32});
    AddSprites(300, 17);
    auto& hud = GameObject::Create("HUD");
    hud.AddComponent<Canvas>();
    for (int i = 0; i < 8; ++i) {
        auto& o = GameObject::Create("Bar", &hud.transform());
        auto& r = o.AddComponent<RectTransform>();
        // Bars run from y = -800 to 600 in steps of 200; at 60 high they do not overlap.
        r.anchoredPosition = {0, -800.0f + 200.0f * float(i)};
        r.sizeDelta = {600, 60};
        o.AddComponent<Image>().color = {0, 0, 0, 0.5f};
        auto& l = GameObject::Create("Text", &o.transform()).AddComponent<Label>();
        l.text = "<color=#FFCC00>12,345</color> COINS";
        l.fontSize = 40;
        l.rectTransform().sizeDelta = {600, 60};
    }
    Run(state, scene);
}
BENCHMARK(BM_RaceSizedFrame)->Unit(benchmark::kMillisecond);

} // namespace
