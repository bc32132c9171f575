#pragma once

#include <string>
#include <string_view>

#include "net/session/intent/LobbySessionIntent.h"

namespace HN::UI::Screens {

// What the lobby screen says and offers when a room connect fails: the one-line
// message for the room session's error string, whether Retry is worth showing,
// and what a Retry press re-arms. Pure; the screen only shows the results.
class LobbyConnectFailRules {
public:
    using Intent = Hobnook::Net::Session::LobbyConnectIntent;

    // What a Retry press does with the stored intent.
    enum class RetryRearm : int {
        KeepSticky = 0,      // a join by id is still stored: connect again as it is
        RearmJoinRandom = 1,
        RearmHost = 2,
        NothingToRetry = 3,  // the last attempt cannot be re-armed
    };

    // What an error without a message of its own is shown after.
    static constexpr const char* RawErrorPrefix = "Lobby failed: ";

    // The message for a failed connect: the session policy's connect texts
    // first (authentication, online service, time-outs of a host or random
    // join), else the join texts.
    static std::string MapConnectFailToast(std::string_view error, Intent intent);
    // The join texts: exact keys (trimmed, "_" as "-", lower case), then the
    // "NotFound" / "Full" / authentication substrings, else "Lobby failed: " + error.
    static std::string MapJoinFailToast(std::string_view error);
    // The intent an attempt counts as: None connects as a host.
    static Intent AttemptedIntent(Intent intent);
    // A join by id with an id stored is kept through a failure.
    static bool IsStickyJoin(Intent stored, std::string_view joinLobbyId);
    static bool CanRetryConnect(std::string_view error, Intent lastAttempted, bool sticky);
    static RetryRearm ResolveRetryRearm(Intent lastAttempted, bool sticky);
    // "Retry create" after a host attempt, else "Retry join".
    static const char* RetryButtonText(Intent lastAttempted);
    // "Retrying create…" after a host attempt, else "Retrying join…".
    static const char* RetryingStatus(Intent lastAttempted);
    // "Joining room…" for a join, "Creating room…" for a host (or none).
    static const char* ConnectingStatus(Intent intent);
};

}  // namespace HN::UI::Screens
