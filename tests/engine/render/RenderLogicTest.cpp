// Projection, rich text, particles and textures, with no display.
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextLayout.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(Camera, ProjectsBothWaysAndZoomsByDistance) {
    engine::testing::World world;
    // The projection depends on the screen size, so it is set before any conversion; the middle of
    // this screen is pixel (540, 960).
    Screen::width = 1080;
    Screen::height = 1920;
    auto& cam = GameObject::Create("Map camera").AddComponent<Camera>();
    cam.orthographic = false;
    cam.transform().localPosition = {2, 3, -10};
    // The point shares the camera's x and y, so it lands in the middle. The z that comes back is
    // the distance ahead of the camera: 0 - (-10) = 10.
    glm::vec3 s = cam.WorldToScreenPoint({2, 3, 0});
    EXPECT_NEAR(s.x, 540, 1e-3);
    EXPECT_NEAR(s.y, 960, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
    // The z passed in is again a distance from the camera, so 10 from a camera at z -10 gives a
    // point on the plane z = 0. Projecting that point back must return the same pixel.
    glm::vec3 w = cam.ScreenToWorldPoint({100, 200, 10});
    EXPECT_NEAR(w.z, 0, 1e-4);
    glm::vec3 back = cam.WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, 100, 1e-2);
    EXPECT_NEAR(back.y, 200, 1e-2);
    // This point is one unit right of the camera's axis, so farX - 540 is how many pixels a unit
    // covers at distance 10. At distance 5 it must cover double.
    float farX = cam.WorldToScreenPoint({3, 3, 0}).x;
    cam.transform().localPosition.z = -5;   // closer: a unit covers twice the pixels
    EXPECT_NEAR(cam.WorldToScreenPoint({3, 3, 0}).x - 540, 2 * (farX - 540), 1e-2);
    // Taken after the move to z -5, so both boxes are 5 units ahead. The first is on the camera's
    // axis; the second is 198 units to its right and must fail.
    auto planes = cam.CalculateFrustumPlanes();
    EXPECT_TRUE(Camera::TestPlanesAABB(planes, {{2, 3, 0}, {0.1f, 0.1f, 0}}));
    EXPECT_FALSE(Camera::TestPlanesAABB(planes, {{200, 3, 0}, {0.1f, 0.1f, 0}}));
}

TEST(TextLayout, RichTextTags) {
    struct Case {
        const char* text;
        std::vector<std::string> runs;
    };
    // Tags that are understood vanish from the text and split it into runs, one for each stretch
    // of a single style. A lone "<" that opens no tag stays as it is.
    const Case cases[] = {
        {"plain", {"plain"}},
        {"<color=#FF0000>12</color> coins", {"12", " coins"}},
        {"<size=30>BIG</size><b>bold</b>", {"BIG", "bold"}},
        {"<colour=red>kept</colour>", {"<colour=red>kept</colour>"}},   // unknown tags stay text
        {"a < b", {"a < b"}},
    };
    for (auto& c : cases) {
        auto runs = TextLayout::Parse(c.text, 20, true);
        std::vector<std::string> texts;
        for (auto& r : runs) texts.push_back(r.text);
        EXPECT_EQ(texts, c.runs) << c.text;
    }
    // Nested tags act together on one run. The last two hex digits are the alpha: 80 in hex is
    // 128, hence 128 / 255. The inner size of 30 replaces the base size of 20.
    auto tagged = TextLayout::Parse("<color=#00FF0080><size=30>x</size></color>", 20, true);
    ASSERT_EQ(tagged.size(), 1u);
    EXPECT_EQ(tagged[0].size, 30);
    EXPECT_NEAR(tagged[0].color.a, 128 / 255.0f, 1e-6);
    // With the last argument false the markup is not read, and the tags stay in the text.
    EXPECT_EQ(TextLayout::Parse("<b>x</b>", 20, false)[0].text, "<b>x</b>");
}

TEST(TextLayout, WrapsAtTheWidth) {
    TextSettings s;
    s.fontSize = 20;
    glm::vec2 one = TextLayout::Measure("WORD WORD WORD", s);
    // Half of the one-line width has room for one word but not for two with a space between them,
    // so the text has to break. The height check asks for more than one and a half lines, which
    // takes at least two.
    s.wrapWidth = one.x * 0.5f;
    glm::vec2 wrapped = TextLayout::Measure("WORD WORD WORD", s);
    EXPECT_GT(wrapped.y, one.y * 1.5f);
    EXPECT_LE(wrapped.x, s.wrapWidth);
}

// A system that plays once: it emits for `duration` seconds, its particles live `lifetime`.
ParticleSystem& OneShot(const char* name, float duration, float lifetime, float rate) {
    auto& ps = GameObject::Create(name).AddComponent<ParticleSystem>();
    ps.main.loop = false;
    ps.main.duration = duration;
    ps.main.startLifetime = lifetime;
    ps.emission.rateOverTime = rate;
    return ps;
}

TEST(ParticleSystem, RaisesStoppedWhenTheLastParticleDies) {
    engine::testing::World world;
    // Emission ends at 0.1 s and a particle lives 0.5 s, so the last one is gone by about 0.6 s.
    // The first ten frames must end before that and the next forty after it.
    auto& ps = OneShot("Sparks", 0.1f, 0.5f, 100);
    int stopped = 0;
    auto token = ps.onStopped.Add([&] { ++stopped; });
    world.Frames(10);   // emitting ends at 0.1 s
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_EQ(stopped, 0);
    world.Frames(40);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(stopped, 1);
    ps.Play();
    // No frame runs between Play and the check, so stopping with a clear has to raise the event
    // during the call itself.
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(stopped, 2);
}

TEST(ParticleSystem, AStoppedSystemStillAnswersPlayAndEmitOnLaterFrames) {
    // Once stopped and empty its frames change nothing; what it is asked to do afterwards runs.
    engine::testing::World world;
    auto& ps = OneShot("Dust", 0.05f, 0.2f, 200);
    int stopped = 0;
    auto token = ps.onStopped.Add([&] { ++stopped; });
    // The system emits for 0.05 s and its particles live 0.2 s, so these frames must cover about
    // 0.25 s for it to stop and empty.
    world.Frames(30);
    ASSERT_TRUE(ps.isStopped());
    ASSERT_EQ(stopped, 1);
    world.Frames(5);

    ps.Emit(4);   // from outside, while stopped: they age and die
    EXPECT_EQ(ps.particleCount(), 4);
    // Six frames are shorter than the 0.2 s lifetime and sixteen are longer, so the four particles
    // are seen alive first and then gone. This shows that a stopped system still ages what it
    // holds.
    world.Frames(6);
    EXPECT_EQ(ps.particleCount(), 4);
    world.Frames(10);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(stopped, 1);   // told once per play

    ps.Play();    // plays again from its start
    world.Frame();
    EXPECT_TRUE(ps.isEmitting());
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_GT(ps.time(), 0.0f);
    world.Frames(30);
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(stopped, 2);

    ps.SetEnabled(false);   // played while disabled: runs once enabled
    ps.Play();
    ps.SetEnabled(true);
    world.Frame();
    EXPECT_GT(ps.particleCount(), 0);
}

TEST(Shaders, StripedLineAlternatesItsColours) {
    engine::testing::World world;
    auto& line = GameObject::Create("Curb").AddComponent<LineRenderer>();
    line.positions = {{0, 0, 0}, {4, 0, 0}};
    auto m = std::make_shared<Material>("Lines/Stripes");
    m->SetFloat("_Tiling", 2);   // two pairs of stripes end to end
    m->SetColor("_Color1", {1, 0, 0, 1});
    m->SetColor("_Color2", {1, 1, 1, 1});
    line.sharedMaterial = m;
    // Build fills the geometry from the line's points, and the shader then rewrites it in place,
    // so Build has to run first.
    Geometry g;
    line.Build(g);
    ShaderContext ctx{&line, *m, nullptr, g};
    Shaders::Find(m->shader)(ctx);
    ASSERT_EQ(g.vertices.size(), 16u);   // four quads
    // Every quad has four vertices, so q * 4 is the first vertex of quad q. Green tells the
    // colours apart: 0 in the first, 1 in the second, so the quads must read 0, 1, 0, 1.
    for (int q = 0; q < 4; ++q) EXPECT_EQ(g.vertices[size_t(q) * 4].color.g, q % 2 == 0 ? 0.0f : 1.0f) << q;
}

TEST(Texture, FillCopyReadBackAndSize) {
    Texture a(4, 2), b(4, 2, true);
    a.Fill({10, 20, 30, 255});
    a.SetPixel(3, 1, {1, 2, 3, 4});
    a.SetPixel(9, 9, {9, 9, 9, 9});   // outside: ignored
    // Copies the 2 x 2 block at (2, 0) to (0, 0), so the marked pixel (3, 1) arrives at (1, 1).
    // Pixel (3, 0) of the target lies outside the block and keeps its default value.
    Texture::Copy(a, 2, 0, 2, 2, b, 0, 0);
    EXPECT_EQ(b.GetPixel(1, 1), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(b.GetPixel(0, 0), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(b.GetPixel(3, 0), (Color32{}));
    // Eight pixels of four bytes each; the smaller levels of b add 8 and 4 bytes to the same 32.
    EXPECT_EQ(a.memorySize(), 32);
    EXPECT_EQ(b.memorySize(), 32 + 8 + 4);   // 4x2, 2x1, 1x1
    EXPECT_EQ(Texture::LoadImage(std::vector<uint8_t>{1, 2, 3}), nullptr);
    // The process id keeps test runs going on at the same time from writing to one another's file.
    auto file = std::filesystem::temp_directory_path() / ("korvella-tex-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(a.SavePng(file));
    auto back = Texture::LoadFile(file);
    // Removed before the assertion, which would leave the test at once and the file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetPixel(3, 1), (Color32{1, 2, 3, 4}));   // row 0 stays at the bottom
}

} // namespace
