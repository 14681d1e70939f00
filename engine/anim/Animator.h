#pragma once
// Plays the states of an AnimatorController on its object. Each frame (after Update, in its
// own Update) the current state's time advances by the frame time x `speed` (game time, or
// real time with `UnscaledTime`), its curves are applied, and each timed event whose time
// was reached calls the handlers registered for its function name:
//
//   auto token = animator->On("Anim_OnShown", [this](const engine::AnimationEventData&) { Anim_OnShown(); });
//   animator->SetBool("Show", true);    // a transition on "Show" starts the show state
#include "engine/anim/AnimatorController.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator final : public Behaviour {
public:
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Null: the animator does nothing (and is not ready).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    bool hasController() const { return bool(controller_); }

    // Starts a state from the beginning (or at a fraction of it); an unknown name logs a warning.
    void Play(const std::string& state, float normalizedTime = 0);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    const std::string& currentState() const { return state_; }
    bool IsInState(const std::string& state) const { return state_ == state; }
    float stateTime() const { return float(time_); }
    float normalizedTime() const;

    [[nodiscard]] Subscription On(const std::string& function, std::function<void(const AnimationEventData&)> handler);

    // Moves the animation on by `dt` seconds (the frame does this; tools and tests may too).
    void Advance(float dt);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Enter(const std::string& state, double time);
    void CheckTransitions();
    void Fire(double from, double to);
    void ApplyCurves();

    // A curve of the current state made ready to apply: its property known by kind and its
    // path cut at the slashes, so a frame walks the children without building strings. The
    // walk itself runs each frame, so the curve follows children added, renamed or moved.
    enum class Property : std::uint8_t { None, Scale, Angle, Alpha, PositionX, PositionY };
    struct Binding {
        Property property = Property::None;
        std::vector<std::string> path;
    };
    void Bind();

    std::shared_ptr<const AnimatorController> controller_;
    const AnimatorState* current_ = nullptr;
    std::string state_;
    double time_ = 0;
    bool fresh_ = false;   // entered since the last advance: events at time 0 are still due
    std::map<std::string, bool> bools_;
    std::map<std::string, std::unique_ptr<Event<const AnimationEventData&>>> handlers_;
    std::set<std::string> warned_;
    const AnimatorState* bound_ = nullptr;   // the state `bindings_` were made for
    std::shared_ptr<const AnimatorController> boundController_;
    std::vector<Binding> bindings_;
};

} // namespace engine
