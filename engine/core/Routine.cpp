/*
 * Suspends routines: an awaitable records in the waiting routine's promise what it waits for and
 * the frame and pass in which the wait began. Runtime later tests these records and resumes the
 * routine. A nested routine runs to its first wait inside await_ready and is handed to its parent
 * only if it hasn't finished by then.
 */
#include "engine/core/Routine.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

bool Routine::await_ready() {
    if (!handle_) return true;
    handle_.resume();
    return handle_.done();
}

void Routine::await_suspend(Handle parent) {
    handle_.promise().parent = parent;
    parent.promise().wait = {WaitKind::Child, 0, Time::frameCount, Routine::passSerial, {}};
    // The parent's promise becomes the sole owner, so destroying the parent also destroys the
    // nested chain below it.
    parent.promise().child = std::make_unique<Routine>(std::move(*this));
}

void Routine::await_resume() {
    // handle_ is still set only if the routine finished without suspending; otherwise it has moved
    // to the parent's promise, and Runtime::Advance handles the exception.
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

namespace detail {
template <WaitKind K> void TimedWait<K>::await_suspend(Routine::Handle h) const {
    double now = K == WaitKind::GameTime ? Time::time : Time::unscaledTime;
    h.promise().wait = {K, now + double(seconds), Time::frameCount, Routine::passSerial, {}};
}
template <WaitKind K> void PhaseWait<K>::await_suspend(Routine::Handle h) const {
    h.promise().wait = {K, 0, Time::frameCount, Routine::passSerial, {}};
}
template <WaitKind K> void PredicateWait<K>::await_suspend(Routine::Handle h) {
    h.promise().wait = {K, 0, Time::frameCount, Routine::passSerial, std::move(predicate)};
}
// The member bodies are visible in this file alone, so the waits the header names are instantiated
// here.
template struct TimedWait<WaitKind::GameTime>;
template struct TimedWait<WaitKind::RealTime>;
template struct PhaseWait<WaitKind::NextFrame>;
template struct PhaseWait<WaitKind::EndOfFrame>;
template struct PhaseWait<WaitKind::FixedStep>;
template struct PredicateWait<WaitKind::Until>;
template struct PredicateWait<WaitKind::While>;
} // namespace detail

bool RoutineHandle::IsRunning() const { return state_ && !state_->finished; }
void RoutineHandle::Stop() { if (state_) Runtime::current().StopRoutine(*state_); }

RoutineHandle Routines::Start(Routine routine) { return Runtime::current().StartRoutine(std::move(routine), nullptr); }

} // namespace engine
