/*
 * Turns a co_await into a note on the waiting coroutine's promise, which the runner reads to
 * decide when to resume it. BeginWait stamps the kind of wait and the current frame; the
 * await_suspend methods then add what their kind needs, such as a deadline or a predicate. A
 * nested child is first run straight from its parent's co_await, and its error is rethrown there.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Time.h"

namespace Platform::Engine {

namespace {

void BeginWait(Routine::CoroutineHandle routine, Routine::WaitKind kind) {
    Routine::promise_type& promise = routine.promise();
    promise.wait = kind;
    promise.yieldFrame = Time::FrameCount();
    promise.nested = nullptr;
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = other._handle;
        other._handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

bool Routine::NestedAwaiter::await_suspend(CoroutineHandle parent) {
    child.resume();
    if (child.done()) {
        return false;  // ended at once: carry on without waiting a frame
    }
    BeginWait(parent, WaitKind::Nested);
    // Set after BeginWait, which clears nested. The handle doesn't own the child: the awaited
    // Routine does, and it must live until the wait is over.
    parent.promise().nested = child;
    return true;
}

void Routine::NestedAwaiter::await_resume() {
    if (child && child.promise().error) {
        std::rethrow_exception(child.promise().error);
    }
}

void NextFrame::await_suspend(Routine::CoroutineHandle routine) const {
    BeginWait(routine, Routine::WaitKind::NextFrame);
}

void WaitForSeconds::await_suspend(Routine::CoroutineHandle routine) const {
    BeginWait(routine, Routine::WaitKind::GameTime);
    // At game time 10.0, a wait of 1.5 seconds gives until = 11.5.
    routine.promise().until = Time::TimeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::CoroutineHandle routine) const {
    BeginWait(routine, Routine::WaitKind::RealTime);
    routine.promise().until = Time::RealtimeSinceStartup() + seconds;
}

void WaitUntil::await_suspend(Routine::CoroutineHandle routine) {
    BeginWait(routine, Routine::WaitKind::Until);
    routine.promise().predicate = std::move(predicate);
}

void WaitForRoutine::await_suspend(Routine::CoroutineHandle routine) const {
    BeginWait(routine, Routine::WaitKind::OtherRoutine);
    routine.promise().otherRoutine = other.id;
}

}  // namespace Platform::Engine
