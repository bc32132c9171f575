/*
 * Derives the ready button's text and enabled state from one Input snapshot. Both go through the
 * same LobbyMatchPolicy check, fed by the small helpers below, so outside solo play the waiting
 * text appears exactly when the button is disabled.
 */
#include "ui/screens/lobby/LobbyReadyRules.h"

#include "net/session/LobbyMatchPolicy.h"

namespace HN::UI::Screens {

using Hobnook::Net::Session::LobbyMatchPolicy;

namespace {

// The lobby and connecting flags count only with a session, so a leftover flag has no effect once
// the session is gone.
bool InLobby(const LobbyReadyRules::Input& input) { return input.hasSession && input.inLobby; }
bool Connecting(const LobbyReadyRules::Input& input) { return input.hasSession && input.connecting; }
// Outside a lobby the count is 0, whatever memberCount holds.
int Count(const LobbyReadyRules::Input& input) { return InLobby(input) ? input.memberCount : 0; }

}  // namespace

LobbyReadyRules::Label LobbyReadyRules::ResolveLabel(const Input& input) {
    if (input.solo) {
        if (input.showingCustomMap) {
            return {input.localReadySolo ? SoloCustomStartText : SoloCustomReadyText, std::nullopt};
        }
        return {SoloPlayLevelKey, input.selectedLevel};
    }
    const bool inLobby = InLobby(input);
    // Solo play has already returned above, hence the constant false for the solo argument.
    if (!LobbyMatchPolicy::IsReadyButtonInteractable(false, Connecting(input), inLobby, Count(input), input.busy)) {
        return {WaitingText, std::nullopt};
    }
    const bool ready = inLobby && input.localReady;
    return {LobbyMatchPolicy::BuildReadyButtonText(ready, Count(input), input.maxMembers, input.twoVsTwo),
            std::nullopt};
}

bool LobbyReadyRules::IsStartEnabled(const Input& input) {
    return LobbyMatchPolicy::IsReadyButtonInteractable(input.solo, Connecting(input), InLobby(input), Count(input),
                                                       input.busy);
}

}  // namespace HN::UI::Screens
