/*
 * Pins the texts and retry choices a player gets after a failed room connect, calling static
 * functions with literal inputs and comparing their results. Two tables cover messages: one passes
 * the error with the intent of the attempt, the other the error alone. A third table and the
 * checks after it cover retry: whether it is offered for an error, intent and sticky flag, what it
 * re-arms, and which words the button and status line use. No state is carried between cases, so
 * rows can be added or reordered freely.
 */
#include "ui/screens/lobby/LobbyConnectFailRules.h"

#include <gtest/gtest.h>

#include <string>

namespace HN::UI::Screens {
namespace {

using Intent = LobbyConnectFailRules::Intent;
using Rearm = LobbyConnectFailRules::RetryRearm;

// One row: the error and intent passed in, and the full message expected back. The message is
// compared whole, so a change of wording or punctuation fails its row.
struct ToastCase {
    const char* error;
    Intent intent;
    const char* message;
};

// Every error string the room session can end a connect with lands on one line.
TEST(LobbyConnectFailRules, ConnectFailToastTable) {
    // The three "timeout" rows share one error and differ only by intent, which shows that the
    // intent picks the text: a host could not create, a random join found no room, a join by id
    // should check its code. "Lobby_Full" shows that spelling is normalised here too, and the
    // empty error still gets a usable sentence.
    const ToastCase cases[] = {
        {"timeout", Intent::Host, "Could not create room \u2014 tap Retry"},
        {"timeout", Intent::JoinRandom, "No room found in time \u2014 tap Retry"},
        {"timeout", Intent::JoinById, "Join timed out \u2014 check code and retry"},
        {"eos-connect-failed", Intent::JoinById, "Online service unavailable \u2014 tap Retry"},
        {"InvalidAuth", Intent::Host, "Online session expired \u2014 tap Retry"},
        {"connect_auth_expired", Intent::JoinRandom, "Online session expired \u2014 tap Retry"},
        {"busy", Intent::JoinRandom, "Still joining \u2014 try again"},
        {"so-owns-lobby", Intent::Host, "Already in another session lobby"},
        {"Lobby_Full", Intent::JoinById, "Room is full"},
        {"cancelled", Intent::JoinById, "Join cancelled"},
        {"leave-previous-failed", Intent::Host, "Leaving previous room\u2026 try again"},
        {"", Intent::JoinById, "Could not join room"},
    };
    for (const ToastCase& c : cases) {
        // The streamed error names the failing row; EXPECT lets the remaining rows run after a
        // mismatch.
        EXPECT_EQ(LobbyConnectFailRules::MapConnectFailToast(c.error, c.intent), c.message) << c.error;
    }
}

// Covers the join texts by themselves, without an intent. "timeout" therefore has a single answer
// here, the one about checking the code.
TEST(LobbyConnectFailRules, JoinFailToastTableOfExactKeysAndSubstrings) {
    // "  FULL " is trimmed and lowered to "full", and "lobby_not_found" becomes "lobby-not-found",
    // so both are found as exact keys. "xNotFoundx" and "RoomIsFullNow" are no keys and match by
    // the substring inside them. Three spaces trim to nothing and get the same text as an empty
    // error. The last row matches nothing, so the error is shown unchanged after the prefix.
    const std::pair<const char*, const char*> cases[] = {
        {"busy", "Still joining \u2014 try again"},
        {"connect_in_flight", "Still joining \u2014 try again"},
        {"  FULL ", "Room is full"},
        {"Lobby_Full", "Room is full"},
        {"too_many_players", "Room is full"},
        {"LobbyTooManyPlayers", "Room is full"},
        {"room-started", "Match already started"},
        {"timeout", "Join timed out \u2014 check code and retry"},
        {"lobby_not_found", "Room not found"},
        {"xNotFoundx", "Room not found"},
        {"code-not-found-here", "Room not found"},
        {"RoomIsFullNow", "Room is full"},
        {"authexpired", "Online session expired \u2014 tap Retry"},
        {"invalid_auth", "Online session expired \u2014 tap Retry"},
        {"Connect-Auth-Expired", "Online session expired \u2014 tap Retry"},
        {"token_expired_now", "Online session expired \u2014 tap Retry"},
        {"so-owns-lobby", "Already in another session lobby"},
        {"leave-in-flight", "Leaving previous room\u2026 try again"},
        {"missing_lobby_id", "Enter a room code first"},
        {"eos-connect-failed", "Online service unavailable \u2014 tap Retry"},
        {"   ", "Could not join room"},
        {"fatal-match-start-recovery", "Lobby failed: fatal-match-start-recovery"},
    };
    for (const auto& [error, message] : cases) {
        EXPECT_EQ(LobbyConnectFailRules::MapJoinFailToast(error), message) << error;
    }
}

// Retry is offered for a kept join by id whatever went wrong, and for a host
// or random attempt only when another try can help.
TEST(LobbyConnectFailRules, RetryIsAllowedPerIntentAndForAStickyJoin) {
    // sticky is passed in as a plain flag, so a row can combine it with an error and intent
    // without storing a room id.
    struct RetryCase {
        const char* error;
        Intent intent;
        bool sticky;
        bool retry;
    };
    // "timeout" for a join by id is refused when not sticky, because no id is kept to connect to
    // again, while "lobby-not-found" with sticky set is allowed. "busy" and "so-owns-lobby" refuse
    // a retry for attempts that are not sticky, and so does an empty error for a host.
    const RetryCase cases[] = {
        {"timeout", Intent::Host, false, true},
        {"timeout", Intent::JoinRandom, false, true},
        {"eos-connect-failed", Intent::Host, false, true},
        {"invalid_auth", Intent::JoinRandom, false, true},
        {"busy", Intent::JoinRandom, false, false},
        {"so-owns-lobby", Intent::Host, false, false},
        {"timeout", Intent::JoinById, false, false},
        {"lobby-not-found", Intent::JoinById, true, true},
        {"", Intent::JoinById, true, true},
        {"", Intent::Host, false, false},
    };
    for (const RetryCase& c : cases) {
        EXPECT_EQ(LobbyConnectFailRules::CanRetryConnect(c.error, c.intent, c.sticky), c.retry)
            << c.error << " intent " << static_cast<int>(c.intent) << " sticky " << c.sticky;
    }
    // Stickiness needs both halves: the join-by-id intent and a non-empty id. An id left over
    // beside a host intent does not count.
    EXPECT_TRUE(LobbyConnectFailRules::IsStickyJoin(Intent::JoinById, "ABC123"));
    EXPECT_FALSE(LobbyConnectFailRules::IsStickyJoin(Intent::JoinById, ""));
    EXPECT_FALSE(LobbyConnectFailRules::IsStickyJoin(Intent::Host, "ABC123"));
}

TEST(LobbyConnectFailRules, RetryRearmsTheLastAttemptOrHasNothingToRetry) {
    // The same intent gives two answers: with sticky the stored join is used again, without it
    // (the JoinById case below) there is nothing to re-arm. That agrees with the retry table,
    // which offers no retry for that case.
    EXPECT_EQ(LobbyConnectFailRules::ResolveRetryRearm(Intent::JoinById, true), Rearm::KeepSticky);
    EXPECT_EQ(LobbyConnectFailRules::ResolveRetryRearm(Intent::Host, false), Rearm::RearmHost);
    EXPECT_EQ(LobbyConnectFailRules::ResolveRetryRearm(Intent::JoinRandom, false), Rearm::RearmJoinRandom);
    EXPECT_EQ(LobbyConnectFailRules::ResolveRetryRearm(Intent::JoinById, false), Rearm::NothingToRetry);
    // None is resolved to Host before it is treated as an attempt, which matches the "Creating
    // room…" status expected for None below.
    EXPECT_EQ(LobbyConnectFailRules::AttemptedIntent(Intent::None), Intent::Host);
    EXPECT_EQ(LobbyConnectFailRules::AttemptedIntent(Intent::JoinById), Intent::JoinById);
    // These functions return C strings, so STREQ is needed to compare characters; EXPECT_EQ would
    // compare the pointers.
    EXPECT_STREQ(LobbyConnectFailRules::RetryButtonText(Intent::Host), "Retry create");
    EXPECT_STREQ(LobbyConnectFailRules::RetryButtonText(Intent::JoinById), "Retry join");
    EXPECT_STREQ(LobbyConnectFailRules::RetryingStatus(Intent::Host), "Retrying create\u2026");
    EXPECT_STREQ(LobbyConnectFailRules::RetryingStatus(Intent::JoinRandom), "Retrying join\u2026");
    EXPECT_STREQ(LobbyConnectFailRules::ConnectingStatus(Intent::None), "Creating room\u2026");
    EXPECT_STREQ(LobbyConnectFailRules::ConnectingStatus(Intent::JoinById), "Joining room\u2026");
}

}  // namespace
}  // namespace HN::UI::Screens
