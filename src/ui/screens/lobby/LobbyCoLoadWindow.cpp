/*
 * Answers one frame of the co-load wait from the elapsed time and three readiness inputs, keeping
 * no state, so the caller must pass the same start on every frame.
 */
#include "ui/screens/lobby/LobbyCoLoadWindow.h"

#include <cmath>

#include "net/session/LobbyMatchPolicy.h"

namespace HN::UI::Screens {

using Hobnook::Net::Session::LobbyMatchPolicy;

LobbyCoLoadWindow::Answer LobbyCoLoadWindow::Evaluate(double start, double now, bool matchStarted,
                                                      bool rosterPinned, int selectedLevel) {
    const double elapsed = now - start;
    if (LobbyMatchPolicy::IsMatchConnectTimedOut(elapsed)) {
        return {Step::TimedOut, 0};
    }
    // Level 0 or below counts as not chosen yet.
    const bool ready = matchStarted && rosterPinned && selectedLevel > 0;
    if (LobbyMatchPolicy::IsMatchConnectReady(matchStarted, ready)) {
        return {Step::Ready, 0};
    }
    const double left = LobbyMatchPolicy::MatchConnectTimeoutSeconds - elapsed;
    // Rounding up keeps 0.01 s showing as 1.
    return {Step::Waiting, static_cast<int>(std::ceil(left))};
}

}  // namespace HN::UI::Screens
