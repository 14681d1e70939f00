// A small scene (a vertex-coloured mesh, a sprite, a label and a button on a canvas) drawn
// offscreen and in a window, checked pixel by pixel.
#include "engine/app/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace engine;

// Red and green are both 0 here, which lets CheckPixels count a pixel as label text when both are
// high.
constexpr Color kSky{0, 0, 1, 1};

// 200 x 200 pixels; the camera shows -5..5 world units both ways, 20 pixels a unit.
void BuildScene() {
    // The camera keeps its default projection and size. World x = -5 falls on pixel 0 and x = 5 on
    // pixel 200, so a coordinate w lands on pixel (w + 5) * 20; the probes in CheckPixels rely on
    // this.
    auto& cam = GameObject::Create("Camera").AddComponent<Camera>();
    cam.transform().localPosition = {0, 0, -10};
    cam.backgroundColor = kSky;

    auto& road = GameObject::Create("Road");
    auto& mesh = road.AddComponent<MeshFilter>().EnsureMesh();
    // Covers the lower left quarter of the view, from -5 to 0 both ways, which is pixels 0 to 100.
    // The mesh probe at (50, 50) is its middle.
    mesh.vertices = {{-5, -5, 0}, {0, -5, 0}, {0, 0, 0}, {-5, 0, 0}};
    mesh.triangles = {0, 1, 2, 2, 3, 0};
    mesh.colors.assign(4, Color{1, 0, 0, 1});
    road.AddComponent<MeshRenderer>().sortingLayerName = "Road";

    auto texture = std::make_shared<Texture>(4, 4);
    texture->Fill({0, 255, 0, 255});
    auto& coin = GameObject::Create("Coin");
    // (2.5 + 5) * 20 = 150, so the coin's middle is the sprite probe at (150, 150).
    coin.transform().localPosition = {2.5f, 2.5f, 0};
    coin.AddComponent<SpriteRenderer>().sprite = Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);

    auto& ui = GameObject::Create("UI");
    ui.AddComponent<Canvas>();
    auto& button = GameObject::Create("Play", &ui.transform());
    auto& br = button.AddComponent<RectTransform>();
    // Anchors and pivot all sit in the bottom right corner, so the 60 x 30 button fills x 140 to
    // 200 and y 0 to 30. The button probe is its middle, and the one beside it is ten pixels past
    // its left edge.
    br.anchorMin = br.anchorMax = br.pivot = {1, 0};
    br.sizeDelta = {60, 30};
    button.AddComponent<Image>().color = {1, 1, 0, 1};
    button.AddComponent<Button>();

    auto& title = GameObject::Create("Title", &ui.transform());
    auto& tr = title.AddComponent<RectTransform>();
    // Pinned to the top left corner in the same way, so the label's rectangle is x 0 to 100 and y
    // 160 to 200, the area CheckPixels scans for glyphs.
    tr.anchorMin = tr.anchorMax = tr.pivot = {0, 1};
    tr.sizeDelta = {100, 40};
    auto& label = title.AddComponent<Label>();
    label.text = "HELLO";
    label.fontSize = 24;
}

// Up to 8 levels of difference per channel are allowed, and alpha is not compared. The channels
// are widened to int before the subtraction, so a negative difference does not wrap.
bool Near(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

// The positions are fixed for a 200 x 200 frame of BuildScene with y counted from the bottom, so
// callers check the size first and a change to the scene has to be matched here.
void CheckPixels(const Texture& frame) {
    struct Probe {
        const char* what;
        int x, y;
        Color32 expected;
    };
    const Probe probes[] = {
        {"mesh", 50, 50, {255, 0, 0, 255}},
        {"sprite", 150, 150, {0, 255, 0, 255}},
        {"background", 150, 60, {0, 0, 255, 255}},
        {"button", 170, 15, {255, 255, 0, 255}},
        {"beside the button", 130, 15, {0, 0, 255, 255}},
    };
    for (auto& p : probes) {
        Color32 got = frame.GetPixel(p.x, p.y);
        EXPECT_TRUE(Near(got, p.expected)) << p.what << " at " << p.x << "," << p.y << ": " << int(got.r) << " " << int(got.g) << " "
                                           << int(got.b);
    }
    int lit = 0;   // white glyphs over the blue sky, in the label's rectangle
    for (int y = 160; y < 200; ++y)
        for (int x = 0; x < 100; ++x)
            if (Color32 c = frame.GetPixel(x, y); c.r > 200 && c.g > 200) ++lit;
    // The rectangle holds 4000 pixels, so the limit asks for about one in a hundred to be bright.
    // It proves that text was drawn without depending on the exact glyph shapes.
    EXPECT_GT(lit, 40) << "the label drew no text";
}

// The runtime takes over the display, and the render system keeps a pointer to it, so the display
// is added first. The capture has to be requested before the frame runs; the result may be null,
// which callers assert on.
std::shared_ptr<Texture> RenderOneFrame(engine::testing::World& world, std::unique_ptr<Display> display) {
    Display& d = world.runtime().AddSystem(std::move(display));
    auto& render = world.runtime().AddSystem(std::make_unique<RenderSystem>(&d));
    world.runtime().AddSystem(std::make_unique<UISystem>());
    BuildScene();
    render.CaptureNextFrame();
    world.Frame();
    return render.lastCapture();
}

TEST(SceneRender, OffscreenFrameShowsMeshSpriteLabelAndButton) {
    engine::testing::World world;
    auto frame = RenderOneFrame(world, Display::OpenOffscreen(200, 200));
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width(), 200);
    CheckPixels(*frame);
    // The scene has four things to draw: the road mesh, the coin, the button's image and the
    // label.
    EXPECT_GE(world.runtime().GetSystem<RenderSystem>()->lastFrameStats().renderers, 4);
}

TEST(SceneRender, SameSceneInAWindow) {
    // Skipping leaves the test at once, so no window is attempted on a machine without a display.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test runs this under Xvfb)";
    engine::testing::World world;
    auto window = Display::OpenWindow(200, 200, "Korvella render test");
    ASSERT_TRUE(window);
    auto frame = RenderOneFrame(world, std::move(window));
    ASSERT_TRUE(frame);
    // The probes are absolute pixel positions, so a window of another size would fail for reasons
    // unrelated to drawing.
    if (frame->width() != 200 || frame->height() != 200) GTEST_SKIP() << "the window manager resized the window";
    CheckPixels(*frame);
}

// The screen starts each frame in the display's colour wherever no camera paints it.
TEST(SceneRender, ScreenOutsideTheCamerasShowsTheDisplayColour) {
    struct Case {
        const char* what;
        bool camera;
        // Given as fractions of the screen: a width of 0.5 on 100 pixels ends at x = 50, which
        // leaves the probe at 20 inside and the one at 80 outside.
        Rect viewport;
        Color32 left, right;   // pixels at (20, 50) and (80, 50)
    };
    const Case cases[] = {
        {"no camera", false, {}, {255, 0, 255, 255}, {255, 0, 255, 255}},
        {"a camera over the left half", true, {0, 0, 0.5f, 1}, {0, 255, 0, 255}, {255, 0, 255, 255}},
        {"a camera over the whole screen", true, {0, 0, 1, 1}, {0, 255, 0, 255}, {0, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        // A new world for every case keeps the camera of one case out of the next.
        engine::testing::World world;
        Display& d = world.runtime().AddSystem(Display::OpenOffscreen(100, 100));
        // Magenta shares no lit channel with the camera's green, so each probe shows plainly which
        // of the two filled it.
        d.clearColor = {1, 0, 1, 1};
        auto& render = world.runtime().AddSystem(std::make_unique<RenderSystem>(&d));
        if (c.camera) {
            auto& cam = GameObject::Create("Camera").AddComponent<Camera>();
            cam.backgroundColor = {0, 1, 0, 1};
            cam.rect = c.viewport;
        }
        for (int frame = 0; frame < 2; ++frame) {   // the second frame starts over the first
            render.CaptureNextFrame();
            world.Frame();
            ASSERT_TRUE(render.lastCapture()) << c.what;
            EXPECT_EQ(render.lastCapture()->GetPixel(20, 50), c.left) << c.what;
            EXPECT_EQ(render.lastCapture()->GetPixel(80, 50), c.right) << c.what;
        }
    }
}

TEST(SceneRender, NoneBackendWorksOutVisibilityWithoutDrawing) {
    engine::testing::World world;
    // No display is added in this test, so the screen size that the camera needs is given by hand.
    Screen::width = 200;
    Screen::height = 200;
    BuildScene();
    auto& far = GameObject::Create("Far away").AddComponent<SpriteRenderer>();
    far.sprite = Sprite::Create(Texture::White(), {0, 0, 1, 1});
    // The view ends at x = 5, so a sprite at x = 100 is far outside it.
    far.transform().localPosition = {100, 0, 0};
    world.Frame();
    auto* render = RenderSystem::Find();
    ASSERT_TRUE(render);
    EXPECT_FALSE(render->drawing());
    // The search has to return the coin, which BuildScene made before the far sprite; both are
    // SpriteRenderers, and the far one is expected to be hidden.
    EXPECT_TRUE(Runtime::current().FindObjectOfType<SpriteRenderer>()->isVisible());
    EXPECT_FALSE(far.isVisible());
    EXPECT_EQ(render->renderedCameras().size(), 1u);
}

} // namespace

namespace {

// Frames a display does not draw still work out what each camera sees; the frame asked for is
// drawn in full.
TEST(SceneRender, FramesNotDrawnStillWorkOutVisibility) {
    engine::testing::World world;
    Display& d = world.runtime().AddSystem(Display::OpenOffscreen(200, 200));
    // Set before the first frame, so that the frame below runs with no capture asked for and is
    // not drawn.
    d.drawEveryFrame = false;
    auto& render = world.runtime().AddSystem(std::make_unique<RenderSystem>(&d));
    world.runtime().AddSystem(std::make_unique<UISystem>());
    BuildScene();
    auto& far = GameObject::Create("Far away").AddComponent<SpriteRenderer>();
    far.sprite = Sprite::Create(Texture::White(), {0, 0, 1, 1});
    far.transform().localPosition = {100, 0, 0};
    world.Frame();
    EXPECT_TRUE(Runtime::current().FindObjectOfType<SpriteRenderer>()->isVisible());
    EXPECT_TRUE(Runtime::current().FindObjectOfType<MeshRenderer>()->isVisible());
    EXPECT_FALSE(far.isVisible());
    EXPECT_EQ(render.renderedCameras().size(), 1u);
    std::vector<uint8_t> pixel;
    // CheckPixels expects red 255 at these coordinates in the captured frame further down; here
    // the first byte, red, must still be 0.
    ASSERT_TRUE(d.ReadPixels(50, 50, 1, 1, pixel));
    EXPECT_EQ(pixel[0], 0);   // nothing drawn

    // The request alone is enough to have the next frame drawn; drawEveryFrame stays false.
    render.CaptureNextFrame();
    world.Frame();
    ASSERT_TRUE(render.lastCapture());
    CheckPixels(*render.lastCapture());
}

} // namespace
