/*
 * Works out where leaving a match leads and which question is shown first, from the flags passed
 * in alone.
 */
#include "net/session/MatchExitPolicy.h"

namespace Hobnook::Net::Session {

MatchExitPlan MatchExitPolicy::BuildExitPlan(bool replay, bool online, bool owner, bool closesProductLobby) {
    MatchExitPlan plan;
    plan.ClosesProductLobby = closesProductLobby;
    // Online with no replay and no closing lobby, an owner goes to Lobby and a guest to MainMenu.
    const bool onlineGuest = online && !owner;
    plan.Destination =
        (replay || closesProductLobby || onlineGuest) ? MatchExitDestination::MainMenu : MatchExitDestination::Lobby;
    return plan;
}

std::string_view MatchExitPolicy::BuildConfirmMessage(bool replay, bool online, bool owner) {
    if (replay) {
        return "Exit replay and return to the main menu?";
    }
    // Must come before the plain online test, or owners would get the guest's text.
    if (online && owner) {
        return "Exit the current match? The room will close for everyone.";
    }
    if (online) {
        return "Exit the current match? You will leave this room and return to the main menu.";
    }
    return "Exit current match and return to the lobby?";
}

}  // namespace Hobnook::Net::Session
