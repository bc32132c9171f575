/*
 * Advances a coroutine one wait at a time on the caller's demand, including routines nested inside
 * it. Step resumes the innermost unfinished routine and hands control back up through parents as
 * nested ones end. Ended is final: later Step calls resume nothing.
 */
#include "platform/engine/SteppedRoutine.h"

#include <stdexcept>

namespace Platform::Engine {

SteppedRoutine::State SteppedRoutine::Step() {
    // The state is tested first, so after Dispose the emptied routine is not queried.
    if (_state == State::Ended || _routine.Done()) {
        _state = State::Ended;
        return _state;
    }
    const Routine::CoroutineHandle coroutine = _routine.Coroutine();
    // Nested routines run inside: step the innermost one still running.
    Routine::CoroutineHandle current = coroutine;
    while (current.promise().wait == Routine::WaitKind::Nested && current.promise().nested &&
           !current.promise().nested.done()) {
        current = current.promise().nested;
    }
    current.promise().wait = Routine::WaitKind::None;
    current.resume();
    // A parent may itself end here, so the loop climbs until some routine waits again or the
    // outermost one is done.
    while (current.done() && current != coroutine) {
        // The nested routine ended: its parent carries on in the same step.
        Routine::CoroutineHandle parent = coroutine;
        // Walks down from the outermost routine to the one whose nested handle is current.
        while (parent.promise().nested != current) {
            parent = parent.promise().nested;
        }
        current = parent;
        current.promise().wait = Routine::WaitKind::None;
        current.resume();
    }
    if (coroutine.done()) {
        _error = coroutine.promise().error;
        _state = State::Ended;
        return _state;
    }
    _state = State::WaitingForNextFrame;
    return _state;
}

void SteppedRoutine::Dispose() {
    _routine = Routine();
    _state = State::Ended;
}

void SteppedRoutine::Reset() {
    throw std::logic_error("a stepped routine cannot be reset");
}

}  // namespace Platform::Engine
