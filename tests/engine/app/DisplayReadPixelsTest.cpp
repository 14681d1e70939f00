// Reading blocks of the screen back: lower-left origin, clipped at the edges.
#include "engine/app/Display.h"
#include "engine/testing/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(DisplayReadPixels, BlocksAreReadBottomUpAndClipped) {
    engine::testing::World world;
    engine::Display& d = world.runtime().AddSystem(engine::Display::OpenOffscreen(100, 100));
    d.AddDrawStep([](SDL_Renderer* r) {   // the top-left quarter red
        SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
        SDL_Rect quarter{0, 0, 50, 50};
        SDL_RenderFillRect(r, &quarter);
    });
    world.Frame();

    auto red = [](const std::vector<uint8_t>& p, size_t i) { return p[i * 4] == 255 && p[i * 4 + 1] == 0 && p[i * 4 + 3] == 255; };
    std::vector<uint8_t> block;
    ASSERT_TRUE(d.ReadPixels(0, 50, 50, 50, block));   // the top-left quarter, y up
    ASSERT_EQ(block.size(), 50u * 50u * 4u);
    for (size_t i = 0; i < 2500; ++i) ASSERT_TRUE(red(block, i)) << i;

    ASSERT_TRUE(d.ReadPixels(40, 40, 20, 20, block));   // across the corner of the quarter
    EXPECT_FALSE(red(block, 0));                        // bottom-left (40, 40): below the quarter
    EXPECT_TRUE(red(block, 19 * 20 + 0));               // top-left row, first pixel
    EXPECT_FALSE(red(block, 19 * 20 + 19));             // top-right

    ASSERT_TRUE(d.ReadPixels(-10, 95, 20, 20, block));  // off the top-left edge
    EXPECT_EQ(block[0 * 4 + 3], 255);
    EXPECT_EQ(block[0 * 4], 0);                          // outside: black
    EXPECT_TRUE(red(block, 0 * 20 + 10));                // row 0 (y 95), x 0
    EXPECT_EQ(block[(6 * 20 + 10) * 4], 0);              // row 6 is y 101: off the screen

    EXPECT_FALSE(d.ReadPixels(0, 0, 0, 10, block));
}

// A display that draws only on request still runs its steps every frame, with no renderer,
// and draws the frames a capture or a request asks for.
TEST(DisplayReadPixels, FramesAreDrawnOnlyWhenAskedForWhenItDrawsOnRequest) {
    engine::testing::World world;
    engine::Display& d = world.runtime().AddSystem(engine::Display::OpenOffscreen(8, 8));
    d.drawEveryFrame = false;
    uint8_t shade = 0;
    std::vector<bool> drawn;
    d.AddDrawStep([&](SDL_Renderer* r) {
        drawn.push_back(r != nullptr);
        if (!r) return;
        SDL_SetRenderDrawColor(r, shade, 0, 0, 255);
        SDL_RenderClear(r);
    });
    auto red = [&] {
        std::vector<uint8_t> pixel;
        return d.ReadPixels(0, 0, 1, 1, pixel) ? int(pixel[0]) : -1;
    };
    shade = 50;
    world.Frame();
    EXPECT_EQ(red(), 0);
    d.RequestDraw();
    world.Frame();
    EXPECT_EQ(red(), 50);
    shade = 90;
    world.Frame();
    EXPECT_EQ(red(), 50);   // the last frame drawn
    const auto file = world.folder() / "shot.png";
    d.CaptureNextFrame(file);
    world.Frame();
    EXPECT_TRUE(d.lastCaptureSucceeded());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(red(), 90);
    EXPECT_EQ(drawn, (std::vector<bool>{false, true, false, true}));
}

} // namespace
