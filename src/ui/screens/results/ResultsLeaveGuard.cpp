/*
 * Combines a busy flag with a generation counter: taking the guard and resetting it both advance
 * the counter, and End compares against it.
 */
#include "ui/screens/results/ResultsLeaveGuard.h"

namespace HN::UI::Screens {

namespace {

// Wraps instead of overflowing after two billion leaves.
std::int32_t NextGeneration(std::int32_t generation) {
    return generation == INT32_MAX ? 0 : generation + 1;
}

}  // namespace

bool ResultsLeaveGuard::TryBegin() {
    if (_inFlight) {
        return false;
    }
    _inFlight = true;
    _generation = NextGeneration(_generation);
    return true;
}

void ResultsLeaveGuard::End(std::int32_t generation) {
    // Example: a run holds generation 5, Reset makes it 6 and a new run 7; End(5) then leaves the
    // flag set.
    if (generation == _generation) {
        _inFlight = false;
    }
}

void ResultsLeaveGuard::Reset() {
    _inFlight = false;
    _generation = NextGeneration(_generation);
}

}  // namespace HN::UI::Screens
