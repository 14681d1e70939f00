#pragma once
// Cooperative routines on C++20 coroutines.
//
//   engine::Routine Fade() {
//       co_await engine::WaitForSecondsRealtime{0.05f};
//       while (elapsed < 0.5f) { elapsed += Time::unscaledDeltaTime; ...; co_await engine::NextFrame{}; }
//       co_await OtherRoutine();          // runs a nested routine to its end
//   }
//   auto handle = StartRoutine(Fade());   // from a Behaviour; runs to its first wait at once
//
// Rules:
//  - A started routine takes its first step at once, inside the StartRoutine call.
//  - A wait never ends in the frame it began, except WaitForEndOfFrame (later in the same
//    frame) and WaitForFixedUpdate (after the next fixed step).
//  - Waits resume in the frame's routine pass, after every Update and before LateUpdate,
//    in the order the routines were started.
//  - A routine owned by a Behaviour ends when its object is deactivated or destroyed
//    (disabling only the Behaviour does not end it). `Routines::Start` runs one with no owner.
//  - An exception escaping a routine is logged (Log::Exception) and ends the routine.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;

enum class WaitKind { None, NextFrame, GameTime, RealTime, Until, While, EndOfFrame, FixedStep, Child };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitState {
        WaitKind kind = WaitKind::None;
        double until = 0;
        uint64_t frame = 0;       // frame in which the wait began
        uint64_t pass = 0;        // routine pass during which it began (see passSerial)
        std::function<bool()> predicate;
    };

    struct promise_type {
        WaitState wait;
        Handle parent;                       // set while a parent waits for this routine
        std::unique_ptr<Routine> child;      // the nested routine this one waits for
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, nullptr); }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, nullptr); }
    Handle handle() const { return handle_; }

    // Counts the routine passes of the frame loop, so that a wait for the end of the frame or
    // for a fixed step is not ended by the very pass in which it began.
    static inline uint64_t passSerial = 0;
    bool valid() const { return bool(handle_); }

    // Awaiting a routine runs it as a nested step: it starts at once, and the awaiting
    // routine continues once it has finished.
    bool await_ready();
    void await_suspend(Handle parent);
    void await_resume();

private:
    void Reset() { if (handle_) { handle_.destroy(); handle_ = nullptr; } }
    Handle handle_;
};

// A routine that was started; stays valid after the routine ends.
class RoutineHandle {
public:
    struct State;
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<State> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    // Holds a routine that was started, running or not.
    bool started() const { return state_ != nullptr; }
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    std::shared_ptr<State> state_;
};

namespace detail {
template <WaitKind K> struct TimedWait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
template <WaitKind K> struct PhaseWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
template <WaitKind K> struct PredicateWait {
    std::function<bool()> predicate;
    bool await_ready() const { return K == WaitKind::Until ? predicate() : !predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

using NextFrame = detail::PhaseWait<WaitKind::NextFrame>;                 // the next frame's routine pass
using WaitForEndOfFrame = detail::PhaseWait<WaitKind::EndOfFrame>;        // after rendering, this frame
using WaitForFixedUpdate = detail::PhaseWait<WaitKind::FixedStep>;        // after the next fixed step
using WaitForSeconds = detail::TimedWait<WaitKind::GameTime>;             // scaled game time
using WaitForSecondsRealtime = detail::TimedWait<WaitKind::RealTime>;     // real time
using WaitUntil = detail::PredicateWait<WaitKind::Until>;                 // until the predicate holds
using WaitWhile = detail::PredicateWait<WaitKind::While>;                 // while the predicate holds

// Routines without an owner: they run until they end or are stopped, across scene loads.
class Routines {
public:
    static RoutineHandle Start(Routine routine);
};

} // namespace engine
