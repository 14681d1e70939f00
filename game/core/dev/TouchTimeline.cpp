#include "game/core/dev/TouchTimeline.h"

#include "engine/core/Input.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace Korvella::Core {
namespace {

// A whole token as a finite number.
bool Number(const std::string& token, double& value) {
    if (token.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(token.c_str(), &end);
    return end == token.c_str() + token.size() && errno == 0 && std::isfinite(value);
}

constexpr double kLongest = 24 * 3600;   // no step waits longer than a day

} // namespace

std::optional<TouchTimeline> TouchTimeline::Parse(const std::string& text, std::string& error) {
    TouchTimeline timeline;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        Step step{Kind::Up};
        step.line = number;
        const std::string& name = w[0];
        size_t wanted;
        if (name == "down") step.kind = Kind::Down, wanted = 3;
        else if (name == "move") step.kind = Kind::Move, wanted = 3;
        else if (name == "up") step.kind = Kind::Up, wanted = 1;
        else if (name == "hold") step.kind = Kind::Hold, wanted = 4;
        else if (name == "wait") step.kind = Kind::Wait, wanted = 2;
        else if (name == "frames") step.kind = Kind::Frames, wanted = 2;
        else return fail("unknown step \"" + name + "\" (known: down, move, up, hold, wait, frames)");
        if (w.size() != wanted) return fail("\"" + name + "\" takes " + std::to_string(wanted - 1) + " values");
        std::vector<double> values;
        for (size_t i = 1; i < w.size(); ++i) {
            double v;
            if (!Number(w[i], v)) return fail("\"" + w[i] + "\" is not a number");
            values.push_back(v);
        }
        if (step.kind == Kind::Down || step.kind == Kind::Move || step.kind == Kind::Hold)
            step.position = {float(values[0]), float(values[1])};
        if (step.kind == Kind::Hold || step.kind == Kind::Wait) {
            double s = values.back();
            if (s < 0 || s > kLongest) return fail("seconds must be between 0 and a day");
            step.seconds = float(s);
        }
        if (step.kind == Kind::Frames) {
            double n = values[0];
            if (n < 0 || n > kLongest * 1000 || n != std::floor(n)) return fail("frames must be a whole number from 0");
            step.frames = int(n);
        }
        timeline.steps.push_back(step);
    }
    return timeline;
}

bool TouchTimeline::Advance(float dt) {
    if (waitFrames_ > 0 && --waitFrames_ > 0) return true;
    if (holding_) {   // the hold's time is up
        engine::Input::FeedPointerUp(0, last_);
        holding_ = false;
        return true;
    }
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
