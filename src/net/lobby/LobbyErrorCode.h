#pragma once

#include <string>
#include <string_view>

#include "platform/eos/Result.h"

namespace Hobnook::Net::Lobby {

// The error texts that lobby results carry. Our own failures use these
// lower-case codes; a failure of the online services passes on the
// service's result name ("NotFound", "LobbyTooManyPlayers", ...), which
// the lobby screen matches by key and by substring.
class LobbyErrorCode {
public:
    static constexpr std::string_view Cancelled = "cancelled";
    static constexpr std::string_view Timeout = "timeout";
    static constexpr std::string_view Busy = "busy";
    static constexpr std::string_view EosConnectFailed = "eos-connect-failed";
    static constexpr std::string_view SessionOrchestratorOwnsLobby = "so-owns-lobby";
    static constexpr std::string_view LeavePreviousFailed = "leave-previous-failed";
    static constexpr std::string_view FatalMatchStartRecovery = "fatal-match-start-recovery";
    static constexpr std::string_view LeaveInFlight = "leave-in-flight";
    static constexpr std::string_view MissingLobbyId = "missing-lobby-id";
    static constexpr std::string_view NotFound = "not-found";
    static constexpr std::string_view LobbyFull = "lobby-full";
    // Our own: the call needs a lobby and there is none, or it needs the owner.
    static constexpr std::string_view NotInLobby = "not-in-lobby";
    static constexpr std::string_view NotOwner = "not-owner";
    static constexpr std::string_view InvalidArgument = "invalid-argument";
    static constexpr std::string_view NoLocalUser = "no-local-user";

    // "" for Success; otherwise the result's own name.
    static std::string FromResult(Platform::Eos::Result result);
};

}  // namespace Hobnook::Net::Lobby
