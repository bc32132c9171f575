/*
 * Turns a failed room connection into a toast and works out what the retry button says and does.
 * The error goes first to the shared lobby policy, and then, if that has no text, through an exact
 * key table, looser substring tests and finally a raw fallback. The retry half depends on the
 * intent that was last tried and on whether a join by id is sticky. The methods hold no state, so
 * the caller must keep both between the failure and the retry.
 */
#include "ui/screens/lobby/LobbyConnectFailRules.h"

#include <algorithm>
#include <array>
#include <utility>

#include "net/session/LobbyMatchPolicy.h"
#include "net/session/intent/SessionText.h"

namespace HN::UI::Screens {

using Hobnook::Net::Session::LobbyMatchPolicy;
using Hobnook::Net::Session::SessionText;

namespace {

constexpr const char* Busy = "Still joining \u2014 try again";
constexpr const char* Full = "Room is full";
constexpr const char* Started = "Match already started";
constexpr const char* TimedOut = "Join timed out \u2014 check code and retry";
constexpr const char* NotFound = "Room not found";
constexpr const char* Cancelled = "Join cancelled";
constexpr const char* Expired = "Online session expired \u2014 tap Retry";
constexpr const char* OtherSession = "Already in another session lobby";
constexpr const char* Leaving = "Leaving previous room\u2026 try again";
constexpr const char* NoCode = "Enter a room code first";
constexpr const char* Unavailable = "Online service unavailable \u2014 tap Retry";

// Keys must be lower case with hyphens, as JoinKey produces them, or they never match. The size
// must equal the number of entries: a larger one would leave null keys at the end, which the
// string comparison can't take.
constexpr std::array<std::pair<const char*, const char*>, 24> ExactKeys = {{
    {"busy", Busy},
    {"connect-in-flight", Busy},
    {"full", Full},
    {"lobby-full", Full},
    {"too-many-players", Full},
    {"lobbytoomanyplayers", Full},
    {"started", Started},
    {"room-started", Started},
    {"timeout", TimedOut},
    {"not-found", NotFound},
    {"room-not-found", NotFound},
    {"lobby-not-found", NotFound},
    {"cancelled", Cancelled},
    {"authexpired", Expired},
    {"invalidauth", Expired},
    {"auth-expired", Expired},
    {"invalid-auth", Expired},
    {"connectauthexpired", Expired},
    {"connect-auth-expired", Expired},
    {"so-owns-lobby", OtherSession},
    {"leave-in-flight", Leaving},
    {"leave-previous-failed", Leaving},
    {"missing-lobby-id", NoCode},
    {"eos-connect-failed", Unavailable},
}};

// " Lobby_Full " becomes "lobby-full", so one table entry covers several spellings.
std::string JoinKey(std::string_view error) {
    std::string key = SessionText::ToLower(SessionText::Trim(error));
    std::replace(key.begin(), key.end(), '_', '-');
    return key;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    return SessionText::ToLower(text).find(SessionText::ToLower(part)) != std::string::npos;
}

}  // namespace

// An empty message from the policy means it has no text for this error and intent.
std::string LobbyConnectFailRules::MapConnectFailToast(std::string_view error, Intent intent) {
    std::string message = LobbyMatchPolicy::MapProductLobbyConnectFailToast(error, intent);
    return message.empty() ? MapJoinFailToast(error) : message;
}

std::string LobbyConnectFailRules::MapJoinFailToast(std::string_view error) {
    if (SessionText::IsBlank(error)) {
        return "Could not join room";
    }
    const std::string key = JoinKey(error);
    for (const auto& [exact, message] : ExactKeys) {
        if (key == exact) {
            return message;
        }
    }
    // Two tests are needed because the spellings differ: "LobbyNotFound" has no hyphen in its key,
    // while "X_NOT_FOUND" gets hyphens and is caught by the second.
    if (ContainsIgnoringCase(error, "NotFound") || key.find("not-found") != std::string::npos) {
        return NotFound;
    }
    if (ContainsIgnoringCase(error, "Full")) {
        return Full;
    }
    // Runs after the table and gets the error as it came, not the normalized key.
    if (LobbyMatchPolicy::IsEosAuthError(error)) {
        return Expired;
    }
    // Shows the error in its own case and spacing, since the key is only for matching.
    return RawErrorPrefix + std::string(error);
}

// An attempt with no stated intent counts as hosting, which makes it retryable as Host in
// ResolveRetryRearm.
LobbyConnectFailRules::Intent LobbyConnectFailRules::AttemptedIntent(Intent intent) {
    return intent == Intent::None ? Intent::Host : intent;
}

// Both parts are needed: without a stored lobby id there is nothing to join again.
bool LobbyConnectFailRules::IsStickyJoin(Intent stored, std::string_view joinLobbyId) {
    return stored == Intent::JoinById && !joinLobbyId.empty();
}

bool LobbyConnectFailRules::CanRetryConnect(std::string_view error, Intent lastAttempted, bool sticky) {
    return LobbyMatchPolicy::ShouldRetryProductLobbyConnect(error, lastAttempted, sticky);
}

LobbyConnectFailRules::RetryRearm LobbyConnectFailRules::ResolveRetryRearm(Intent lastAttempted, bool sticky) {
    // Sticky is tested first, so the last intent doesn't matter while a join by id is held.
    if (sticky) {
        return RetryRearm::KeepSticky;
    }
    switch (lastAttempted) {
        case Intent::JoinRandom:
            return RetryRearm::RearmJoinRandom;
        case Intent::Host:
            return RetryRearm::RearmHost;
        // A JoinById that isn't sticky ends here, as does None.
        default:
            return RetryRearm::NothingToRetry;
    }
}

// None reads as a join here but as a create in ConnectingStatus, so pass the intent through
// AttemptedIntent first to keep the texts in step.
const char* LobbyConnectFailRules::RetryButtonText(Intent lastAttempted) {
    return lastAttempted == Intent::Host ? "Retry create" : "Retry join";
}

const char* LobbyConnectFailRules::RetryingStatus(Intent lastAttempted) {
    return lastAttempted == Intent::Host ? "Retrying create\u2026" : "Retrying join\u2026";
}

const char* LobbyConnectFailRules::ConnectingStatus(Intent intent) {
    return intent == Intent::JoinRandom || intent == Intent::JoinById ? "Joining room\u2026" : "Creating room\u2026";
}

}  // namespace HN::UI::Screens
