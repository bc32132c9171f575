/*
 * Defines the plan for leaving a match and the stateless rules around it: whether an exit may
 * start, where it leads, and what is reported, shown or restored. Callers pass in the current
 * flags, and a destination chosen by BuildExitPlan can be fed to the analytics and solo-intent
 * rules.
 */
#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Net::Session {

enum class MatchExitDestination : int { Lobby = 0, MainMenu = 1 };

struct MatchExitPlan {
    MatchExitDestination Destination = MatchExitDestination::Lobby;
    bool ClosesProductLobby = false;
    // An exit always stops the match's networking.
    bool StopsNetworking = true;
    // The defaulted comparison covers each field, so one added later takes part in equality too.
    bool operator==(const MatchExitPlan&) const = default;
};

// Where leaving a match goes and what the confirmation says.
class MatchExitPolicy {
public:
    static bool CanStartExit(bool inFlight, bool sceneChange) { return !inFlight && !sceneChange; }
    static MatchExitPlan BuildExitPlan(bool replay, bool online, bool owner, bool closesProductLobby);
    static std::string_view AnalyticsDestination(MatchExitDestination destination) {
        return destination == MatchExitDestination::MainMenu ? "main_menu" : "lobby";
    }
    // Ownership without an online match does not count as hosting.
    static bool AnalyticsIsHost(bool online, bool owner) { return online && owner; }
    static std::string_view BuildConfirmMessage(bool replay, bool online, bool owner);
    static bool ShouldShowInGameExit(bool tutorial) { return !tutorial; }
    static bool ShouldRestoreSoloIntent(bool lastMatchWasSolo, MatchExitDestination destination) {
        return lastMatchWasSolo && destination == MatchExitDestination::Lobby;
    }
};

}  // namespace Hobnook::Net::Session
