// The race runner's touch timeline: what it reads, what it refuses, and how it plays.
#include "engine/core/Input.h"
#include "game/core/dev/TouchTimeline.h"

#include <gtest/gtest.h>

namespace Korvella::Core {
namespace {

TEST(TouchTimeline, BadLinesAndStepsThatAreNoTouchesAreRefusedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"down 1 2\nslide 3 4\n", "thumb:2: unknown step \"slide\""},
        {"# a comment\n\nmove 1\n", "thumb:3: move 1: write it as"},
        {"wait x\n", "thumb:1: wait x: \"x\" is not"},
        {"wait nan\n", "thumb:1: wait nan: \"nan\" is not"},
        {"hold 1 2 -1\n", "thumb:1: hold 1 2 -1: \"-1\" is not"},
        {"frames 2.5\n", "thumb:1: frames 2.5: \"2.5\" is not"},
        // A session step, but not one the thumb can do.
        {"down 1 2\ntap Play\n", "thumb:2: \"tap Play\" is not a touch step"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(TouchTimeline::Parse(c.text, "thumb", error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(TouchTimeline, AHoldLiftsWhenItsTimeIsUpAndWaitsCountFrames) {
    std::string error;
    auto timeline = TouchTimeline::Parse("hold 10 20 0.1  # five frames\nwait 0.04\nmove 5 5\n", "thumb", error);
    ASSERT_TRUE(timeline) << error;
    engine::Input::Reset();
    std::vector<int> touches;   // touches held after each frame
    for (int frame = 0; frame < 12; ++frame) {
        timeline->Advance(0.02f);
        engine::Input::BeginFrame();
        touches.push_back(engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase != engine::TouchPhase::Ended);
    }
    // Down on frame 0, up on frame 5; then two frames of waiting; then the move (no touch).
    EXPECT_EQ(touches, (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(timeline->done());
    engine::Input::Reset();
}

} // namespace
} // namespace Korvella::Core
