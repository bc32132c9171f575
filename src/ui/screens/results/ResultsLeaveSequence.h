#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/async/Task.h"

namespace HN::UI::Screens {

// What a results screen hands the leave sequence: its own parameters and
// three reaches into the screen, each safe to call after the screen went.
struct ResultsLeaveRequest {
    std::string surface;            // "game_over_team" or "game_over_pvp"
    bool reportPress = false;       // the co-op screen's press report
    std::string logLine;            // written before the logout check when not empty
    bool soloShortcut = false;      // a solo match goes back to the lobby without the party check
    std::string warningPrefix;      // for a caught exception

    std::function<bool()> alive;                      // the screen still exists
    std::function<void(bool)> setNextButtonPending;   // nothing once the screen is gone
    std::function<bool()> adResolved;                 // the interstitial question was answered yes
    std::function<void()> markAdResolved;
};

// Next on a results screen: one leave at a time (the results leave guard),
// after the level-complete interstitial, through a deferred logout, and then
// to the room's lobby or, when the party is gone, the main menu. Every run
// frees the guard with its own generation when it ends, however it ends; a
// run that took the player elsewhere leaves Next disabled.
class ResultsLeaveSequence {
public:
    // Starts at once; a press while a leave runs returns a finished task and does nothing.
    static Platform::Async::Task<void> RunAsync(ResultsLeaveRequest request);
};

}  // namespace HN::UI::Screens
