// The game started as the executable starts it, headless, to the first frames of the tutorial
// race, drawn offscreen and compared with the checked-in picture of the tutorial's start.
//
// After a change that is meant to alter the picture, write the new one and look at it:
//   KORVELLA_UPDATE_IMAGES=1 build/tests/korvella_tests --gtest_filter='TutorialStart*'
#include "../../core/SceneFlowFixture.h"

#include "engine/app/Display.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UISystem.h"

#include <cstdlib>
#include <cstring>

namespace Korvella::Core::testing {
namespace {

const std::filesystem::path kReference = std::filesystem::path(KORVELLA_TEST_DATA_DIR) / "track" / "tutorial-start.png";

bool WritePng(const engine::Texture& frame, const std::filesystem::path& file) {
    const int w = frame.width(), h = frame.height();
    std::vector<uint8_t> topDown(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color32 c = frame.GetPixel(x, y);
            uint8_t* out = &topDown[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = 255;
        }
    std::string png = engine::Png::EncodeRgba(w, h, topDown.data());
    return !png.empty() && engine::Files::WriteAll(file, png);
}

// Pixels whose worst channel is off by more than 40, and the mean difference of all channels.
struct Difference {
    double farOff = 0, mean = 0;
};
Difference Compare(const engine::Texture& a, const engine::Texture& b) {
    long far = 0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            engine::Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            int dr = std::abs(p.r - q.r), dg = std::abs(p.g - q.g), db = std::abs(p.b - q.b);
            far += std::max({dr, dg, db}) > 40;
            sum += dr + dg + db;
        }
    double pixels = double(a.width()) * double(a.height());
    return {double(far) / pixels, sum / (pixels * 3)};
}

} // namespace

TEST_F(SceneFlowTest, TutorialStartLooksAsRecorded) {
    auto& display = world.runtime().AddSystem(engine::Display::OpenOffscreen(270, 480));
    auto& render = world.runtime().AddSystem(std::make_unique<engine::RenderSystem>(&display));
    world.runtime().AddSystem(std::make_unique<engine::UISystem>());
    world.LoadScene("Splash");
    world.RunFor(4.05);   // the splash, then the tutorial race of a first launch
    ASSERT_EQ(world.ActiveScene(), "Gameplay");
    world.Frames(30);
    render.CaptureNextFrame();
    world.Frame();
    auto frame = render.lastCapture();
    ASSERT_TRUE(frame);

    if (const char* update = std::getenv("KORVELLA_UPDATE_IMAGES"); update && *update) {
        ASSERT_TRUE(WritePng(*frame, kReference));
        GTEST_SKIP() << "wrote " << kReference;
    }
    auto reference = engine::Texture::LoadFile(kReference);
    ASSERT_TRUE(reference) << "no picture at " << kReference;
    ASSERT_EQ(reference->width(), frame->width());
    ASSERT_EQ(reference->height(), frame->height());
    Difference d = Compare(*frame, *reference);
    if (d.farOff > 0.01 || d.mean > 3) {
        auto actual = std::filesystem::path(::testing::TempDir()) / "tutorial-start.actual.png";
        WritePng(*frame, actual);
        FAIL() << "the tutorial's start differs from " << kReference << ": " << d.farOff * 100
               << "% of the pixels far off, mean difference " << d.mean << "; this frame is in " << actual
               << " (when the change is meant, look at it and redraw the picture with KORVELLA_UPDATE_IMAGES=1)";
    }
}

} // namespace Korvella::Core::testing
