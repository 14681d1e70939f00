/*
 * Turns the text of a session script into a list of touch steps, then plays that list into the
 * engine's input. Parse leaves the syntax to the engine's script reader and keeps only touch and
 * waiting steps. Advance, called once a frame, works from a cursor, a wait counter and a hold flag
 * kept between calls, so at most one touch event goes out per call.
 */
#include "game/core/dev/TouchTimeline.h"

#include "engine/core/Input.h"

#include "engine/app/SessionScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace Korvella::Core {

std::optional<TouchTimeline> TouchTimeline::Parse(const std::string& text, const std::string& name, std::string& error) {
    // The session script's reader, with its output folder unused: only touch steps are taken.
    auto script = engine::SessionScript::Parse(text, name, std::filesystem::temp_directory_path(), error);
    if (!script) return std::nullopt;
    TouchTimeline timeline;
    for (const auto& s : script->steps) {
        using K = engine::ScriptStep::Kind;
        Step step{Kind::Up};
        step.line = s.line;
        step.position = s.point;
        step.seconds = float(s.seconds);
        switch (s.kind) {
            case K::Down: step.kind = Kind::Down; break;
            case K::Move: step.kind = Kind::Move; break;
            case K::Up: step.kind = Kind::Up; break;
            case K::Hold: step.kind = Kind::Hold; break;
            case K::Wait: step.kind = Kind::Wait; break;
            case K::Frames:
                step.kind = Kind::Frames;
                // Clamped as a long first, so a huge count cannot wrap when narrowed to int.
                step.frames = int(std::min<long>(s.frames, std::numeric_limits<int>::max()));
                break;
            default:
                error = name + ":" + std::to_string(s.line) + ": \"" + s.source +
                        "\" is not a touch step (down, move, up, hold, wait, frames)";
                return std::nullopt;
        }
        timeline.steps.push_back(step);
    }
    return timeline;
}

bool TouchTimeline::Advance(float dt) {
    // The frame that starts a wait counts as its first: with 3 set, the next two calls return here
    // and the third falls through to the release or the next step.
    if (waitFrames_ > 0 && --waitFrames_ > 0) return true;
    if (holding_) {   // the hold's time is up
        engine::Input::FeedPointerUp(0, last_);
        holding_ = false;
        return true;
    }
    // Rounds up to whole frames. The small tolerance absorbs float error: 0.3 s at a dt of 0.1
    // divides to about 3.00000007, which would otherwise become 4 frames.
    auto framesFor = [dt](float seconds) { return dt > 0 ? int(std::ceil(double(seconds) / dt - 1e-6)) : 0; };
    // Steps that take no time run on to the next; a touch takes its frame.
    while (next_ < steps.size()) {
        const Step& s = steps[next_++];
        switch (s.kind) {
            case Kind::Down:
                engine::Input::FeedPointerDown(0, last_ = s.position);
                return true;
            case Kind::Move:
                engine::Input::FeedPointerMove(0, last_ = s.position);
                return true;
            case Kind::Up:
                engine::Input::FeedPointerUp(0, last_);
                return true;
            case Kind::Hold:
                engine::Input::FeedPointerDown(0, last_ = s.position);
                holding_ = true;
                // At least one frame, so that down and up never land in the same call, even when
                // dt is 0.
                waitFrames_ = std::max(1, framesFor(s.seconds));
                return true;
            case Kind::Wait:
                waitFrames_ = framesFor(s.seconds);
                if (waitFrames_ > 0) return true;
                break;
            case Kind::Frames:
                waitFrames_ = s.frames;
                if (waitFrames_ > 0) return true;
                break;
        }
    }
    return false;
}

} // namespace Korvella::Core
