#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>

#include "platform/async/Task.h"

namespace HN::UI::Screens {

// The room's state stayed undecided through every observation of a party check.
class ResultsPartyCheckTimeout : public std::runtime_error {
public:
    ResultsPartyCheckTimeout() : std::runtime_error(Message) {}
    static constexpr const char* Message = "Room status unavailable; stay on Results and retry Next";
};

// Helpers shared by the results screens.
class ResultsUiUtil {
public:
    static constexpr int PartyCheckObservations = 6;
    static constexpr int PartyCheckIntervalMs = 1000;
    static constexpr const char* SupersededMessage = "Results party check superseded";

    // After a match: watches the room (up to six observations, 1 s apart)
    // and, when the party is gone, leaves the room and goes to the main
    // menu. True when the party was judged lost (the player has been or is
    // being taken away), false when another member is still there. Fails
    // with a CanceledError when the caller, the guard generation or the room
    // session moved on, and with ResultsPartyCheckTimeout when the room never
    // answered usefully.
    static Platform::Async::Task<bool> TryLeaveDeadPartyToMainMenuAsync(std::int32_t leaveGeneration,
                                                                        std::function<bool()> alive);
};

}  // namespace HN::UI::Screens
