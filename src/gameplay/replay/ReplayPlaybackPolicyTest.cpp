/*
 * Runs the playback policy's yes-or-no decisions through one table of named cases. The decisions
 * are pure functions of their arguments, so no scene, session or fixture is needed.
 */
#include "gameplay/replay/ReplayPlaybackPolicy.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Hobnook::Gameplay::Replay {
namespace {

using P = ReplayPlaybackPolicy;

// The gate is stored as a call rather than a result, so it runs inside the checking loop; the name
// tells a failing row apart from the others.
struct GateCase {
    std::string name;
    std::function<bool()> gate;
    bool expected;
};

// For each gate the table has the combination that opens it and at least one that keeps it shut. A
// new condition in a gate needs a row in which that condition alone fails.
TEST(ReplayPlaybackPolicyTest, EveryGateOpensOnlyOnItsOwnCombination) {
    // Widened from float, this is slightly more than 0.85 as a double, about 0.85000002. Passing
    // the same variable as elapsed time and limit therefore tests exact equality, which a literal
    // 0.85 would miss.
    const double timeout = P::ExitWatchdogTimeoutSec;
    const std::vector<GateCase> cases = {
        {"match over in playback", [] { return P::ShouldSuppressMatchOver(true); }, true},
        {"match over live", [] { return P::ShouldSuppressMatchOver(false); }, false},
        {"recording in playback", [] { return P::ShouldSuppressRecording(true); }, true},
        {"recording live", [] { return P::ShouldSuppressRecording(false); }, false},
        {"finalize live recording", [] { return P::ShouldFinalizeRecordingOnExit(false, true); }, true},
        {"finalize in a replay", [] { return P::ShouldFinalizeRecordingOnExit(true, true); }, false},
        {"finalize without recording", [] { return P::ShouldFinalizeRecordingOnExit(false, false); }, false},
        {"started, load refused", [] { return P::ShouldClearPlaybackOnLoadFailure(true, false); }, true},
        {"started, load accepted", [] { return P::ShouldClearPlaybackOnLoadFailure(true, true); }, false},
        {"not started", [] { return P::ShouldClearPlaybackOnLoadFailure(false, false); }, false},
        {"replay navigated", [] { return P::ShouldClearPlaybackAfterNavigate(true, true); }, true},
        {"replay refused: no clear", [] { return P::ShouldClearPlaybackAfterNavigate(true, false); }, false},
        {"live navigated: no clear", [] { return P::ShouldClearPlaybackAfterNavigate(false, true); }, false},
        {"replay refused: teardown", [] { return P::ShouldForceTeardownAfterNavigate(true, false); }, true},
        {"replay navigated: no teardown", [] { return P::ShouldForceTeardownAfterNavigate(true, true); }, false},
        {"live refused: no teardown", [] { return P::ShouldForceTeardownAfterNavigate(false, false); }, false},
        {"watchdog at its time-out", [=] { return P::ShouldForceFallbackExit(true, true, timeout, timeout); }, true},
        {"watchdog before it", [=] { return P::ShouldForceFallbackExit(true, true, 0.84, timeout); }, false},
        {"playback already cleared", [=] { return P::ShouldForceFallbackExit(false, true, 5.0, timeout); }, false},
        {"no exit asked", [=] { return P::ShouldForceFallbackExit(true, false, 5.0, timeout); }, false},
    };
    for (const GateCase& c : cases) {
        // EXPECT lets the remaining rows run after a failure, so one run reports every wrong gate.
        EXPECT_EQ(c.gate(), c.expected) << c.name;
    }
    EXPECT_FLOAT_EQ(P::ExitWatchdogTimeoutSec, 0.85f);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Replay
