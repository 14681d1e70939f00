#pragma once
// Plays a session script against the running program, between its frames. The frame loop
// asks it before each frame what to do next, passing the time the frame just run took; the
// script's clock is the sum of those (real time in a window, frames x dt headless).
//
//   ScriptRunner runner(std::move(script), &display);
//   while (runner.Next(dt) == ScriptRunner::Status::RunFrame) runtime.Frame(dt);
//
// A step that cannot be carried out ends the run; `failure()` is one line:
// "FILE:LINE: STEP: what was there instead".
#include "engine/app/SessionScript.h"

#include <string>

namespace engine {

class Display;

class ScriptRunner {
public:
    enum class Status { RunFrame, Finished, Failed };

    // `display` (may be null) takes the screenshots.
    ScriptRunner(SessionScript script, Display* display);

    // The first step that cannot work with the program as set up (a scene nobody registered),
    // as a failure line; empty when there is none. For before the first frame.
    std::string Check() const;

    // Carries out steps until one needs a frame to pass, the script ends, or a step fails.
    // `frameTime`: what the frame just run took (0 before the first).
    Status Next(double frameTime);

    // Ends the run at the current step (the window was closed, say).
    void Stop(const std::string& why);
    const std::string& failure() const { return failure_; }

private:
    enum class Outcome { Done, NeedFrame, Failed };
    Outcome Carry(const ScriptStep& step);
    Outcome Tap(const ScriptStep& step);
    Outcome Until(const ScriptStep& step);
    Outcome WriteFile(const ScriptStep& step);
    Outcome Fail(const ScriptStep& step, const std::string& why);

    SessionScript script_;
    Display* display_;
    size_t index_ = 0;
    bool started_ = false;   // the current step has begun
    int phase_ = 0;          // how far a step of several frames has got
    long framesLeft_ = 0;
    double clock_ = 0;       // the script's clock, seconds
    double deadline_ = 0;
    glm::vec2 tapAt_{0, 0};
    bool touchDown_ = false;
    glm::vec2 touchAt_{0, 0};
    bool finished_ = false;
    std::string failure_;
};

} // namespace engine
