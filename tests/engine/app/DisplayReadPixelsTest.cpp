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

} // namespace
