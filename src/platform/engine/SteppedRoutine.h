#pragma once

#include <exception>
#include <string>

#include "platform/engine/Routine.h"

namespace Platform::Engine {

// A routine that its caller steps by hand instead of the frame loop, e.g. a
// loader that does a slice of work per call. Only NextFrame waits make sense
// inside it: every co_await ends a step.
class SteppedRoutine {
public:
    enum class State { Running, WaitingForNextFrame, Ended };

    explicit SteppedRoutine(Routine routine) : _routine(std::move(routine)) {}

    // Runs the routine up to its next wait. Ended once it returns, throws (the
    // error is kept, see Error) or was disposed.
    State Step();
    State Current() const { return _state; }
    // Destroys the routine; its cleanup runs. Safe while it waits.
    void Dispose();
    // A stepped routine runs once; it cannot be wound back.
    [[noreturn]] void Reset();

    std::exception_ptr Error() const { return _error; }

private:
    Routine _routine;
    State _state = State::Running;
    std::exception_ptr _error;
};

}  // namespace Platform::Engine
