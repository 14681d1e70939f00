/*
 * Plays the states of a controller: it moves time forward, fires the events passed on the way and
 * writes curve values to transforms and graphics. Update feeds Advance, which first checks the
 * bool transitions, then steps through the current state and into its follow-up states, and last
 * applies the curves. State changes go through Enter, whether they come from Play, a transition or
 * the end of a state. Event handlers may call back into the animator, so the code compares the
 * current state again after firing.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

// Drops the old state and parameters before entering the new default state, or the first one when
// no default is named. Registered event handlers stay.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bools_.clear();
    current_ = nullptr;
    state_.clear();
    if (!controller_) return;
    for (auto& p : controller_->parameters) bools_[p.name] = p.defaultValue;
    if (!controller_->defaultState.empty()) Enter(controller_->defaultState, 0);
    else if (!controller_->states.empty()) Enter(controller_->states.front().name, 0);
}

// Enters a state only when none is current, so enabling again resumes where playback stood.
void Animator::OnEnable() {
    if (controller_ && !current_ && !controller_->states.empty())
        Enter(controller_->defaultState.empty() ? controller_->states.front().name : controller_->defaultState, 0);
}

void Animator::Enter(const std::string& state, double time) {
    const AnimatorState* s = controller_ ? controller_->Find(state) : nullptr;
    if (!s) {
        // Warns once per name. Parameters and events share this set under the prefixes "?" and
        // "!", so equal names do not silence each other.
        if (warned_.insert(state).second) Log::Warning("Animator on '" + gameObject().name + "': no state '" + state + "'");
        return;
    }
    current_ = s;
    state_ = s->name;
    time_ = time;
    fresh_ = true;
    // Applied at once, so the new pose shows without waiting for the next Advance.
    ApplyCurves();
}

void Animator::Play(const std::string& state, float normalizedTime) {
    if (!controller_) return;
    const AnimatorState* s = controller_->Find(state);
    // Half of a 2-second state starts at 1 second. An unknown name still goes to Enter, which
    // warns and keeps the current state.
    Enter(state, s ? double(normalizedTime) * s->duration : 0.0);
}

void Animator::SetBool(const std::string& name, bool value) {
    if (!HasParameter(name)) {
        if (warned_.insert("?" + name).second) Log::Warning("Animator on '" + gameObject().name + "': no parameter '" + name + "'");
        return;
    }
    bools_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

bool Animator::HasParameter(const std::string& name) const { return bools_.contains(name); }

float Animator::normalizedTime() const {
    // No state, or one without length, counts as finished.
    if (!current_ || current_->duration <= 0) return 1;
    return float(time_ / current_->duration);
}

Subscription Animator::On(const std::string& function, std::function<void(const AnimationEventData&)> handler) {
    auto& e = handlers_[function];
    if (!e) e = std::make_unique<Event<const AnimationEventData&>>();
    return e->Add(std::move(handler));
}

void Animator::Update() { Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

void Animator::CheckTransitions() {
    if (!controller_) return;
    for (auto& t : controller_->transitions) {
        // Skipping the state already playing keeps a "*" transition from restarting it each frame
        // while its condition holds.
        if (t.to == state_ || (t.from != "*" && t.from != state_)) continue;
        // The first match in list order wins. A parameter that was never declared reads as false.
        if (GetBool(t.parameter) == t.value) { Enter(t.to, 0); return; }
    }
}

void Animator::Advance(float dt) {
    if (!controller_ || !current_) return;
    CheckTransitions();
    double remaining = double(dt) * double(speed);
    // The cap ends a ring of zero-length states, which would use up no time and go round forever.
    for (int guard = 0; guard < 64 && current_; ++guard) {
        const AnimatorState* s = current_;
        double from = fresh_ ? -1.0 : time_;   // a state just entered still owes its time-0 events
        fresh_ = false;
        double to = time_ + remaining;
        if (s->loop && s->duration > 0) {
            // One pass per completed loop. With duration 1, time 0.9 and a step of 0.3, events in
            // (0.9, 1] fire, then those from the start up to 0.2; from = -1 brings in events at
            // time 0 again.
            while (to >= s->duration) {
                Fire(from, s->duration);
                if (current_ != s) break;
                to -= s->duration;
                from = -1;
            }
            if (current_ != s) break;
            Fire(from, to);
            if (current_ == s) time_ = to;
            break;
        }
        // Time stops at the end of the state. Later calls then cover an empty range, so the last
        // events do not repeat.
        double end = std::min(to, double(s->duration));
        Fire(from, end);
        if (current_ != s) break;   // an event handler played another state
        time_ = end;
        if (to >= s->duration && !s->next.empty() && controller_->Find(s->next)) {
            // Time left over carries into the next state: 0.9 + 0.3 in a 1-second state leaves
            // 0.2.
            remaining = to - s->duration;
            Enter(s->next, 0);
            continue;
        }
        break;
    }
    ApplyCurves();
}

void Animator::Fire(double from, double to) {
    if (!current_) return;
    const AnimatorState* s = current_;
    for (auto& e : s->events) {
        // Open at the start and closed at the end, so an event on the border of two steps fires
        // once.
        if (!(e.time > from && e.time <= to)) continue;
        auto it = handlers_.find(e.function);
        if (it == handlers_.end() || it->second->count() == 0) {
            if (warned_.insert("!" + e.function).second)
                Log::Warning("Animation event '" + e.function + "' on '" + gameObject().name + "' has no handler");
        } else {
            it->second->Invoke(e);
        }
        // A handler may have switched state or destroyed this component, so the remaining events
        // are dropped.
        if (current_ != s || IsDestroyed()) return;
    }
}

// Turns property names into enum values and splits paths once per state, sparing ApplyCurves that
// string work on each call.
void Animator::Bind() {
    bindings_.clear();
    bound_ = current_;
    boundController_ = controller_;
    if (!current_) return;
    bindings_.reserve(current_->curves.size());
    for (auto& c : current_->curves) {
        // Added even for an unrecognised property, because ApplyCurves pairs bindings and curves
        // by index.
        Binding& b = bindings_.emplace_back();
        if (c.property == "scale") b.property = Property::Scale;
        else if (c.property == "angle") b.property = Property::Angle;
        else if (c.property == "alpha") b.property = Property::Alpha;
        else if (c.property == "positionX") b.property = Property::PositionX;
        else if (c.property == "positionY") b.property = Property::PositionY;
        // An empty path means the animator's own transform.
        if (c.path.empty()) continue;
        // "Body/Wheel" becomes the steps "Body" and "Wheel".
        for (size_t start = 0;;) {
            size_t slash = c.path.find('/', start);
            b.path.push_back(c.path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
    }
}

void Animator::ApplyCurves() {
    if (!current_) return;
    // A state belongs to its controller: the same pointer under another controller may be
    // another state, so both are checked.
    if (bound_ != current_ || boundController_ != controller_) Bind();
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        Transform* target = &transform();
        for (auto& step : b.path) {
            target = target->Find(step);
            if (!target) break;
        }
        // Children are looked up on each call, so a missing one skips just its own curve.
        if (!target) continue;
        float v = current_->curves[i].curve.Evaluate(float(time_));
        switch (b.property) {
        case Property::Scale: target->localScale = {v, v, target->localScale.z}; break;
        case Property::Angle: target->SetLocalAngle(v); break;
        case Property::Alpha:
            // Reaches the live graphics on this object, not those on its children.
            for (auto& component : target->gameObject().components())
                if (auto* g = dynamic_cast<Graphic*>(component.get()); g && !g->IsDestroyed()) g->color.a = v;
            break;
        case Property::PositionX:
        case Property::PositionY: {
            int axis = b.property == Property::PositionX ? 0 : 1;
            // UI objects move by their anchored position, others by local position; the other axis
            // is left alone.
            if (auto* r = target->gameObject().GetComponent<RectTransform>()) r->anchoredPosition[axis] = v;
            else target->localPosition[axis] = v;
            break;
        }
        case Property::None: break;
        }
    }
}

} // namespace engine
