#pragma once
// A timeline of the primary touch: the touch steps of a session script, one a line ('#'
// starts a comment):
//
//   down X Y        the thumb goes down at (X, Y), screen pixels from the bottom left
//   move X Y        it slides to (X, Y)
//   up              it lifts
//   hold X Y SECONDS   down at (X, Y), held for SECONDS, then up
//   wait SECONDS    nothing for SECONDS (frames of the run's frame time)
//   frames N        nothing for N frames
//
// The race runner feeds it to the engine's input once per frame.
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvella::Core {

class TouchTimeline {
public:
    enum class Kind { Down, Move, Up, Hold, Wait, Frames };
    struct Step {
        Kind kind;
        glm::vec2 position{0, 0};
        float seconds = 0;
        int frames = 0;
        int line = 0;
    };

    // Reads the text (`name` is its file, for errors); on a bad line, or a step that is not a
    // touch step, returns nothing and sets `error` to "NAME:LINE: what".
    static std::optional<TouchTimeline> Parse(const std::string& text, const std::string& name, std::string& error);

    // One frame of `dt` seconds: feeds what is due to the engine's input. False once every
    // step has been carried out.
    bool Advance(float dt);
    bool done() const { return next_ >= steps.size() && waitFrames_ <= 0 && !holding_; }

    std::vector<Step> steps;

private:
    size_t next_ = 0;
    int waitFrames_ = 0;      // frames still to wait before the next step
    bool holding_ = false;    // a hold is running; it lifts when the wait ends
    glm::vec2 last_{0, 0};    // where the thumb last was
};

} // namespace Korvella::Core
