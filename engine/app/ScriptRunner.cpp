/*
 * Works through the parsed steps as a state machine that is re-entered between frames. Next adds
 * the last frame's time to clock_, then calls Carry on the current step until a step asks for a
 * frame, a step fails or the script ends. Carry feeds Input itself or hands over to Tap, Until and
 * WriteFile, while index_, started_ and phase_ remember where to resume. touchDown_ and touchAt_
 * outlive a step, so down, move and up can be separate lines. Once failure_ is set, Next keeps
 * returning Failed.
 */
#include "engine/app/ScriptRunner.h"

#include "engine/app/Display.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/ui/UISnapshot.h"
#include "engine/ui/UISystem.h"

#include <cstdio>

namespace engine {
namespace {

using Kind = ScriptStep::Kind;

constexpr double kClockSlack = 1e-6;   // a sum of float frame times lands a hair short

std::string Quoted(const std::string& s) { return '"' + s + '"'; }

std::string SecondsText(double s) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g s", s);
    return buffer;
}

std::string PointText(glm::vec2 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%g, %g)", double(p.x), double(p.y));
    return buffer;
}

// Walks up the parents from `inner`, starting with itself, so an object counts as inside itself. A
// null `inner` is inside nothing.
bool Inside(const GameObject* inner, const GameObject* outer) {
    for (const Transform* t = inner ? &inner->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == outer) return true;
    return false;
}

std::string SceneList() {
    std::string names;
    for (auto& n : Runtime::SceneNames()) names += (names.empty() ? "" : ", ") + n;
    return names;
}

} // namespace

ScriptRunner::ScriptRunner(SessionScript script, Display* display) : script_(std::move(script)), display_(display) {}

// Looks at until-scene steps alone: a missing object or text may still appear while the program
// runs, so those are left to the step itself.
std::string ScriptRunner::Check() const {
    for (auto& step : script_.steps)
        if (step.kind == Kind::UntilScene && !Runtime::SceneExists(step.word))
            return script_.name + ":" + std::to_string(step.line) + ": " + step.source + ": no scene is named " + Quoted(step.word) +
                   " (scenes: " + SceneList() + ")";
    return "";
}

ScriptRunner::Status ScriptRunner::Next(double frameTime) {
    // Time is added before any step runs, so a step resumed after its frame sees the clock with
    // that frame included.
    clock_ += frameTime;
    if (!failure_.empty()) return Status::Failed;
    // Several steps can complete in one call: a step that returns Done without asking for a frame
    // lets the next one start at the same clock time.
    while (!finished_ && index_ < script_.steps.size()) {
        const ScriptStep& step = script_.steps[index_];
        if (!started_) {
            started_ = true;
            phase_ = 0;
        }
        switch (Carry(step)) {
        // index_ and started_ stay as they are, so the next call resumes this same step with its
        // phase_ kept.
        case Outcome::NeedFrame: return Status::RunFrame;
        case Outcome::Failed: return Status::Failed;
        case Outcome::Done:
            ++index_;
            started_ = false;
            break;
        }
    }
    return Status::Finished;
}

// The first failure is kept. Once the steps have run out there is no line to name, so the message
// carries the script's name alone.
void ScriptRunner::Stop(const std::string& why) {
    if (!failure_.empty()) return;
    if (index_ < script_.steps.size()) Fail(script_.steps[index_], why);
    else failure_ = script_.name + ": " + why;
}

ScriptRunner::Outcome ScriptRunner::Fail(const ScriptStep& step, const std::string& why) {
    failure_ = script_.name + ":" + std::to_string(step.line) + ": " + step.source + ": " + why;
    return Outcome::Failed;
}

ScriptRunner::Outcome ScriptRunner::Carry(const ScriptStep& step) {
    // A step of several frames feeds one event a frame: phase_ counts the frames begun.
    switch (step.kind) {
    case Kind::Wait:
        // The deadline is fixed on the first entry: at clock 2.0, `wait 0.5` ends once the clock
        // reaches 2.5. `wait 0` is done at once and takes no frame.
        if (phase_++ == 0) deadline_ = clock_ + step.seconds;
        return clock_ + kClockSlack >= deadline_ ? Outcome::Done : Outcome::NeedFrame;
    case Kind::Frames:
        if (phase_++ == 0) framesLeft_ = step.frames;
        // With `frames 2` the entries see 2, 1 and 0: two frames are asked for, then the step is
        // done. `frames 0` asks for none.
        return framesLeft_-- > 0 ? Outcome::NeedFrame : Outcome::Done;
    case Kind::Tap:
    case Kind::TapText: return Tap(step);
    case Kind::Down:
        // The second entry comes after the step's own frame. This test must precede the touchDown_
        // check, or the step would fail on the touch it has just made.
        if (phase_++ > 0) return Outcome::Done;
        if (touchDown_) return Fail(step, "the touch is already down at " + PointText(touchAt_));
        Input::FeedPointerDown(0, step.point);
        touchDown_ = true;
        touchAt_ = step.point;
        return Outcome::NeedFrame;
    case Kind::Move:
        if (phase_++ > 0) return Outcome::Done;
        Input::FeedPointerMove(0, step.point);
        // Remembered because a later `up` has no point of its own and lifts the touch here.
        touchAt_ = step.point;
        return Outcome::NeedFrame;
    case Kind::Up:
        if (phase_++ > 0) return Outcome::Done;
        if (!touchDown_) return Fail(step, "no touch is down");
        Input::FeedPointerUp(0, touchAt_);
        touchDown_ = false;
        return Outcome::NeedFrame;
    // Phase 0 presses, phase 1 lets frames pass until the deadline and then releases, phase 2 ends
    // the step after the release has had its frame. touchDown_ stays false, since the step lifts
    // its own touch.
    case Kind::Hold:
        if (phase_ == 0) {
            if (touchDown_) return Fail(step, "the touch is already down at " + PointText(touchAt_));
            Input::FeedPointerDown(0, step.point);
            deadline_ = clock_ + step.seconds;
            phase_ = 1;
            return Outcome::NeedFrame;
        }
        if (phase_ == 1) {
            if (clock_ + kClockSlack < deadline_) return Outcome::NeedFrame;
            Input::FeedPointerUp(0, step.point);
            phase_ = 2;
            return Outcome::NeedFrame;
        }
        return Outcome::Done;
    case Kind::Key:
        // Key down and key up go to separate frames, so the program runs one frame with the key
        // held.
        if (phase_ == 0) Input::FeedKeyDown(step.word);
        else if (phase_ == 1) Input::FeedKeyUp(step.word);
        else return Outcome::Done;
        ++phase_;
        return Outcome::NeedFrame;
    case Kind::UntilScene:
    case Kind::Until:
    case Kind::UntilText: return Until(step);
    case Kind::Screenshot:
    case Kind::UiDump: return WriteFile(step);
    // finished_ stops the loop in Next, so steps written after this one are not run.
    case Kind::Quit: finished_ = true; return Outcome::Done;
    }
    return Outcome::Done;
}

ScriptRunner::Outcome ScriptRunner::Tap(const ScriptStep& step) {
    // The later phases come first so that the target is looked up once, before the press; the
    // release goes to the stored tapAt_ even if the press moved or removed the object.
    if (phase_ == 1) {
        Input::FeedPointerUp(0, tapAt_);
        phase_ = 2;
        return Outcome::NeedFrame;
    }
    if (phase_ == 2) return Outcome::Done;
    if (touchDown_) return Fail(step, "the touch is already down at " + PointText(touchAt_));
    const UISnapshot ui = UISnapshot::Take();
    const bool byText = step.kind == Kind::TapText;
    const UISnapshot::Entry* target = byText ? ui.FindTappableByText(step.word) : ui.FindTappable(step.word);
    if (!target) {
        const auto interactable = ui.Names([](auto& e) { return e.visible && e.interactable; });
        std::string what = byText ? "no visible, interactable object shows the text " + Quoted(step.word)
                                  : "no visible, interactable object is named " + Quoted(step.word);
        // A name that exists but can't be tapped gets a more exact reason, taken from the first
        // entry that bears it.
        if (!byText)
            for (auto& e : ui.entries)
                if (e.name == step.word) {
                    what = Quoted(step.word) + " is there but " +
                           (!e.visible ? std::string("not visible") : std::string("not interactable"));
                    break;
                }
        return Fail(step, what + " in scene " + Quoted(ui.scene) + " (visible and interactable: " + interactable + ")");
    }
    tapAt_ = target->rect.center();
    // Asks the UI what a touch at the centre would really hit; with no UI system nothing is hit
    // and the step fails.
    GameObject* hit = Runtime::current().GetSystem<UISystem>() ? Runtime::current().GetSystem<UISystem>()->Raycast(tapAt_) : nullptr;
    // A hit on a child, such as a label on a button, counts as hitting the target. Anything else
    // means that the press would go to another object.
    if (!Inside(hit, target->object))
        return Fail(step, "the centre of " + Quoted(target->path) + " at " + PointText(tapAt_) +
                              (hit ? " is covered by " + Quoted(hit->name) : std::string(" takes no taps")));
    Input::FeedPointerDown(0, tapAt_);
    phase_ = 1;
    return Outcome::NeedFrame;
}

ScriptRunner::Outcome ScriptRunner::Until(const ScriptStep& step) {
    // Each entry tests the condition before it gives up, so a match on the very frame that reaches
    // the deadline still succeeds, and a time-out of 0 tests exactly once.
    if (phase_++ == 0) deadline_ = clock_ + step.seconds;
    const bool late = clock_ + kClockSlack >= deadline_;
    if (step.kind == Kind::UntilScene) {
        const std::string& scene = Runtime::current().activeScene();
        if (scene == step.word) return Outcome::Done;
        if (late) return Fail(step, "still in scene " + Quoted(scene) + " after " + SecondsText(step.seconds));
        return Outcome::NeedFrame;
    }
    const UISnapshot ui = UISnapshot::Take();
    if (step.kind == Kind::Until ? bool(ui.FindVisible(step.word)) : bool(ui.FindVisibleText(step.word))) return Outcome::Done;
    if (!late) return Outcome::NeedFrame;
    const std::string after = " after " + SecondsText(step.seconds) + " in scene " + Quoted(ui.scene);
    if (step.kind == Kind::UntilText)
        return Fail(step, "no visible text reads " + Quoted(step.word) + after +
                              " (visible texts: " + ui.Names([](auto& e) { return e.visible && e.text && !e.text->empty(); }) + ")");
    // Names can repeat, so every entry is looked at: one match is enough to report the object as
    // hidden instead of absent.
    bool there = false;
    for (auto& e : ui.entries) there = there || e.name == step.word;
    return Fail(step, (there ? Quoted(step.word) + " is there but not visible" : "no active object is named " + Quoted(step.word)) +
                          after + " (visible: " + ui.Names([](auto& e) { return e.visible; }) + ")");
}

ScriptRunner::Outcome ScriptRunner::WriteFile(const ScriptStep& step) {
    // Checked again now: a folder on the way may have become a link since the script was read.
    auto inside = Files::InsideFolder(script_.outputFolder, step.file);
    // The path must also resolve to the very one stored when the script was parsed, not merely to
    // some place inside the folder.
    if (!inside || *inside != step.file)
        return Fail(step, Quoted(step.file.string()) + " no longer lies inside " + Quoted(script_.outputFolder.string()));
    const auto parent = step.file.parent_path();
    if (!Files::CreateDirectories(parent)) return Fail(step, "could not make the folder " + Quoted(parent.string()));
    if (step.kind == Kind::UiDump) {
        if (!Files::WriteAll(step.file, UISnapshot::Take().ToJson())) return Fail(step, "could not write " + Quoted(step.file.string()));
        return Outcome::Done;
    }
    if (!display_) return Fail(step, "there is no display to take a screenshot of");
    // The capture must be set before Render, which does the writing; its result can be read
    // straight afterwards.
    display_->CaptureNextFrame(step.file);
    display_->Render();   // the current frame, drawn now even when frames are not drawn
    if (!display_->lastCaptureSucceeded()) return Fail(step, "could not write " + Quoted(step.file.string()));
    return Outcome::Done;
}

} // namespace engine
