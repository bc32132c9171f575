/*
 * Checks the lobby rules and the match exit rules with tables of inputs and expected answers, plus
 * single calls for the simple yes-or-no rules. Each table row is fed straight to static functions,
 * so rows and tests share no state and their order does not matter. Several rows differ from a
 * neighbour in one input, which shows the input that tips the decision. Failure messages stream a
 * label, an error code or an expected text to identify the row. The exit rules are covered at the
 * end through a plan and its confirmation text.
 */
#include "net/session/LobbyMatchPolicy.h"

#include <gtest/gtest.h>

#include "net/session/MatchExitPolicy.h"

namespace Hobnook::Net::Session {
namespace {

using Lobby::GameMode;
using Lobby::RosterMember;

// Visible slots and the host's maximum are checked side by side because they share a label table
// but treat the configured count differently.
TEST(LobbyMatchPolicy, SeatsFollowTheModeLabel) {
    struct Case {
        const char* label;
        int configured;
        int absoluteMax;
        bool authoritative;
        int visible;
        int hostMax;
    };
    // "twoplayers" shows that case is ignored. An empty label keeps the configured 3, while
    // "Bogus" with 0 configured falls back to 4. In the last row the maximum of 2 cuts the visible
    // slots but leaves the host's maximum at 4.
    const Case cases[] = {
        {"Singleplay", 4, 0, false, 1, 1}, {"twoplayers", 4, 0, false, 2, 2}, {"FourPlayers", 2, 0, false, 4, 4},
        {"TwoVsTwo", 0, 0, false, 4, 4},   {"", 3, 0, false, 3, 4},           {"Bogus", 0, 0, false, 4, 4},
        {"TwoPlayers", 3, 0, true, 3, 2},  {"FourPlayers", 0, 0, true, 4, 4}, {"FourPlayers", 4, 2, false, 2, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LobbyMatchPolicy::ResolveVisibleSlotCount(c.label, c.configured, c.absoluteMax, c.authoritative),
                  c.visible)
            << c.label << " configured " << c.configured;
        EXPECT_EQ(LobbyMatchPolicy::ResolveHostMaxMembers(c.label), c.hostMax) << c.label;
    }
    // Solo spellings are accepted in any case but are not trimmed, so a trailing space makes the
    // label unknown.
    EXPECT_TRUE(LobbyMatchPolicy::IsSingleplayMode("SOLO"));
    EXPECT_TRUE(LobbyMatchPolicy::IsSingleplayMode("singleplayer"));
    EXPECT_FALSE(LobbyMatchPolicy::IsSingleplayMode("Solo "));
}

TEST(LobbyMatchPolicy, ReadyButtonTextsAndPresses) {
    struct Case {
        bool ready;
        int count;
        int max;
        bool pvp;
        std::string text;
    };
    // A count of -2 prints as 0 and a maximum of 0 prints as 4. The two rows with 3 players and a
    // maximum of 4 or 3 show that the 4P arrow appears only when the room is not sized for four.
    const Case cases[] = {
        {true, 4, 4, true, "READY (4/4)"},
        {false, 3, 4, true, "NEED 4 PLAYERS (3/4)"},
        {false, -2, 4, true, "NEED 4 PLAYERS (0/4)"},
        {false, 1, 4, false, "SINGLE PLAYER"},
        {false, 2, 4, false, "NOT READY (2/4) \u21922P"},
        {true, 2, 2, false, "READY (2/2)"},
        {true, 3, 4, false, "READY (3/4)"},
        {true, 3, 0, false, "READY (3/4)"},
        {false, 3, 3, false, "NOT READY (3/3) \u21924P"},
        {true, 0, 2, false, "READY (0/2)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LobbyMatchPolicy::BuildReadyButtonText(c.ready, c.count, c.max, c.pvp), c.text) << c.text;
    }

    // Comparing the whole struct pins the player's notification and the log text as well as the
    // refusal.
    EXPECT_EQ(LobbyMatchPolicy::ValidateReadyPress(3, true),
              (ReadyValidation{false, "PvP mode requires exactly 4 players. Current: 3/4",
                               "PvP mode: Cannot ready up with 3 players, need exactly 4"}));
    EXPECT_EQ(LobbyMatchPolicy::ValidateReadyPress(4, true), (ReadyValidation{true, "", ""}));
    EXPECT_EQ(LobbyMatchPolicy::ValidateReadyPress(1, false),
              (ReadyValidation{true, "Single player mode will be used", ""}));

    // solo, connecting, in lobby, count, busy
    EXPECT_TRUE(LobbyMatchPolicy::IsReadyButtonInteractable(false, false, true, 2, false));
    // Differs from the call above only in the member count: an empty lobby disables the button for
    // a non-solo player.
    EXPECT_FALSE(LobbyMatchPolicy::IsReadyButtonInteractable(false, false, true, 0, false));
    EXPECT_FALSE(LobbyMatchPolicy::IsReadyButtonInteractable(false, true, true, 2, false));
    // Solo needs neither a lobby nor members; the next call shows that busy still blocks it.
    EXPECT_TRUE(LobbyMatchPolicy::IsReadyButtonInteractable(true, false, false, 0, false));
    EXPECT_FALSE(LobbyMatchPolicy::IsReadyButtonInteractable(true, false, false, 0, true));
    EXPECT_TRUE(LobbyMatchPolicy::ShouldIgnoreReadyUntilRosterSettled(true, false, 0));
    // A connect in flight holds the press back even with three members already listed.
    EXPECT_TRUE(LobbyMatchPolicy::ShouldIgnoreReadyUntilRosterSettled(false, true, 3));
    EXPECT_FALSE(LobbyMatchPolicy::ShouldIgnoreReadyUntilRosterSettled(true, false, 1));
    EXPECT_TRUE(LobbyMatchPolicy::ShouldConvertLoneReadyToSolo(1, false, false));
    // The lone player is not converted here because the second argument marks a versus match.
    EXPECT_FALSE(LobbyMatchPolicy::ShouldConvertLoneReadyToSolo(1, true, false));
    EXPECT_TRUE(LobbyMatchPolicy::ShouldRecoverLoneReadyToSolo(true, true, 1, false, false, false));
    // Only busy differs from the call above, and it is enough to stop the recovery.
    EXPECT_FALSE(LobbyMatchPolicy::ShouldRecoverLoneReadyToSolo(true, true, 1, false, false, true));
}

// The first call is the one that may start; each of the others spoils one condition: ownership,
// readiness, the expected count or the roster itself.
TEST(LobbyMatchPolicy, TheHostBeginsOnlyWithTheExpectedReadyRoster) {
    const std::vector<RosterMember> ready = {RosterMember("a", "", "", "", true, 0),
                                             RosterMember("b", "", "", "", true, 1)};
    // The same two members as above, with only the second one's ready flag turned off.
    const std::vector<RosterMember> halfReady = {RosterMember("a", "", "", "", true, 0),
                                                 RosterMember("b", "", "", "", false, 1)};
    const std::vector<std::string> ids = {"a", "b"};
    EXPECT_TRUE(LobbyMatchPolicy::ShouldHostBeginCoLoad(true, &ready, 2, ids, false));
    EXPECT_FALSE(LobbyMatchPolicy::ShouldHostBeginCoLoad(false, &ready, 2, ids, false));
    EXPECT_FALSE(LobbyMatchPolicy::ShouldHostBeginCoLoad(true, &halfReady, 2, ids, false));
    // Everyone listed is ready, but 2 members do not meet the expected 3.
    EXPECT_FALSE(LobbyMatchPolicy::ShouldHostBeginCoLoad(true, &ready, 3, ids, false));
    EXPECT_FALSE(LobbyMatchPolicy::ShouldHostBeginCoLoad(true, nullptr, 2, ids, false));

    // The larger count wins, then the limit applies: 2 and 3 give 3, and 5 is cut to 4. Negative
    // counts become 0, and a limit of 0 leaves 6 as it is.
    EXPECT_EQ(LobbyMatchPolicy::ResolveExpectedMemberCount(2, 3, 4), 3);
    EXPECT_EQ(LobbyMatchPolicy::ResolveExpectedMemberCount(5, 3, 4), 4);
    EXPECT_EQ(LobbyMatchPolicy::ResolveExpectedMemberCount(-1, -1, 0), 0);
    EXPECT_EQ(LobbyMatchPolicy::ResolveExpectedMemberCount(6, 1, 0), 6);

    EXPECT_TRUE(LobbyMatchPolicy::ShouldCoLoadScene(true, false, false));
    // Having finished locally blocks the load just as a load in progress does.
    EXPECT_FALSE(LobbyMatchPolicy::ShouldCoLoadScene(true, false, true));
    EXPECT_FALSE(LobbyMatchPolicy::ShouldCoLoadScene(true, true, false));
    // The limit itself already counts as timed out, and 19.9 does not.
    EXPECT_TRUE(LobbyMatchPolicy::IsMatchConnectTimedOut(20.0));
    EXPECT_FALSE(LobbyMatchPolicy::IsMatchConnectTimedOut(19.9));
}

// Each row leaves one way to unlock a level open or closes them all, so the three ways are tested
// apart.
TEST(LobbyMatchPolicy, LevelsUnlockByFreeRangeOwnershipOrStars) {
    using Owned = std::optional<std::vector<int>>;
    struct Case {
        int level;
        int freeThrough;
        Owned owned;
        int stars;
        bool purchasable;
        bool unlocked;
    };
    // Level 0 stays locked despite 3 stars and a free range of 5. Level 3 is free through 3
    // although purchasable. Level 4 opens by ownership, or by 2 stars when it is not for sale; the
    // same stars fail once it is. A free range of -2 opens nothing, not even level 1.
    const Case cases[] = {
        {0, 5, {}, 3, false, false},          {3, 3, {}, 0, true, true},    {4, 3, {}, 0, true, false},
        {4, 3, std::vector<int>{4}, 0, true, true}, {4, 3, {}, 2, false, true}, {4, 3, {}, 2, true, false},
        {1, -2, {}, 0, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LobbyMatchPolicy::IsLevelUnlocked(c.level, c.freeThrough, c.owned, c.stars, c.purchasable),
                  c.unlocked)
            << "level " << c.level;
    }
    // Level 1 is free here, so the refusal comes from not being the owner.
    EXPECT_FALSE(LobbyMatchPolicy::MayPublishSelectedLevel(false, 1, 3, {}, 0, false));
    // With nothing owned the free range is the answer; {7, 5} raises it to 7 whatever the order of
    // the list. Owning 9 of 6 levels is cut to 6, and owning only 2 does not pull a free range of
    // 8 down.
    EXPECT_EQ(LobbyMatchPolicy::ResolveUnlockedCount(10, 3, {}), 3);
    EXPECT_EQ(LobbyMatchPolicy::ResolveUnlockedCount(10, 3, std::vector<int>{7, 5}), 7);
    EXPECT_EQ(LobbyMatchPolicy::ResolveUnlockedCount(6, 3, std::vector<int>{9}), 6);
    EXPECT_EQ(LobbyMatchPolicy::ResolveUnlockedCount(10, 8, std::vector<int>{2}), 8);
}

// One table drives three functions, so each error code shows its class, its toast and its retry
// answer together.
TEST(LobbyMatchPolicy, ConnectFailuresToastsAndRetries) {
    struct Case {
        const char* error;
        LobbyConnectIntent intent;
        bool auth;
        std::string toast;
        bool retry;
    };
    using I = LobbyConnectIntent;
    // The auth rows vary in case, spaces, underscores and hyphens and still match, while
    // "InvalidUserX" does not. The timeout rows change only the intent, which alters the text and,
    // for JoinById, removes both toast and retry.
    const Case cases[] = {
        {"InvalidAuth", I::JoinById, true, "Online session expired \u2014 tap Retry", false},
        {" Auth_Expired ", I::Host, true, "Online session expired \u2014 tap Retry", true},
        {"token-expired", I::JoinRandom, true, "Online session expired \u2014 tap Retry", true},
        {"InvalidUser", I::Host, true, "Online session expired \u2014 tap Retry", true},
        {"InvalidUserX", I::Host, false, "", false},
        {"eos-connect-failed", I::Host, false, "Online service unavailable \u2014 tap Retry", true},
        {"timeout", I::JoinRandom, false, "No room found in time \u2014 tap Retry", true},
        {"timeout", I::Host, false, "Could not create room \u2014 tap Retry", true},
        {"timeout", I::JoinById, false, "", false},
        {"NotFound", I::Host, false, "", false},
        {"", I::Host, false, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LobbyMatchPolicy::IsEosAuthError(c.error), c.auth) << c.error;
        EXPECT_EQ(LobbyMatchPolicy::MapProductLobbyConnectFailToast(c.error, c.intent), c.toast) << c.error;
        EXPECT_EQ(LobbyMatchPolicy::ShouldRetryProductLobbyConnect(c.error, c.intent, false), c.retry) << c.error;
    }
    // The same code without sticky is not retried in the table above, so only the flag makes the
    // difference.
    EXPECT_TRUE(LobbyMatchPolicy::ShouldRetryProductLobbyConnect("NotFound", I::JoinById, true));
}

TEST(LobbyMatchPolicy, DisconnectsAndRoutes) {
    struct Case {
        bool midMatch;
        bool owner;
        int remaining;
        DisconnectPolicy policy;
    };
    // With 0 remaining the match aborts whoever owned the room, and only the text depends on
    // midMatch. With 2 remaining mid-match neither flag is set, and ownership changes only the
    // message. One player remaining in the lobby is enough to stay.
    const Case cases[] = {
        {true, true, 0, {false, true, "Connection lost \u2014 returning to menu"}},
        {false, false, 0, {false, true, "Lobby closed"}},
        {true, true, 2, {false, false, "A player disconnected"}},
        {true, false, 2, {false, false, "A player disconnected \u2014 match continues"}},
        {false, true, 1, {true, false, "A player left the lobby"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LobbyMatchPolicy::ResolveDisconnect(c.midMatch, c.owner, c.remaining), c.policy)
            << c.policy.Message;
    }
    // The same aborting policy is used twice, so only the conversion flag decides whether the
    // screen is left.
    EXPECT_FALSE(LobbyMatchPolicy::ShouldNavigateAwayFromLobby(cases[0].policy, true));
    EXPECT_TRUE(LobbyMatchPolicy::ShouldNavigateAwayFromLobby(cases[0].policy, false));

    EXPECT_EQ(LobbyMatchPolicy::ResolveModePickerPlayRoute(GameMode::Singleplay, false, false),
              ModePickerPlayRoute::ProductLobby);
    // Compared with the call above, only the join flag changes, and singleplay then needs a room
    // session too.
    EXPECT_EQ(LobbyMatchPolicy::ResolveModePickerPlayRoute(GameMode::Singleplay, false, true),
              ModePickerPlayRoute::FailNoSession);
    EXPECT_EQ(LobbyMatchPolicy::ResolveModePickerPlayRoute(GameMode::TwoPlayers, false, false),
              ModePickerPlayRoute::FailNoSession);
    EXPECT_EQ(LobbyMatchPolicy::ResolveModePickerPlayRoute(GameMode::TwoPlayers, true, true),
              ModePickerPlayRoute::ProductLobby);
    // All inputs are available, so this pins the priority of source JSON over the id; the next
    // call drops the custom context and the id takes over.
    EXPECT_EQ(LobbyMatchPolicy::ResolveMatchSceneLoadRoute(true, true, true),
              MatchSceneLoadRoute::CustomMapWithSourceJson);
    EXPECT_EQ(LobbyMatchPolicy::ResolveMatchSceneLoadRoute(false, true, true), MatchSceneLoadRoute::CustomMapById);
    EXPECT_EQ(LobbyMatchPolicy::ResolveMatchSceneLoadRoute(true, false, false), MatchSceneLoadRoute::CampaignLevel);
    // The gym is unavailable here, but it matters only to singleplay, so the versus mode still
    // goes to the lobby.
    EXPECT_EQ(LobbyMatchPolicy::ResolveCreateMapModePickerRoute(GameMode::TwoVsTwo, true, true, false),
              CreateMapModePickerRoute::ProductLobby);
    EXPECT_EQ(LobbyMatchPolicy::ResolveCreateMapModePickerRoute(GameMode::Singleplay, true, true, true),
              CreateMapModePickerRoute::DirectCustomMapGym);
    EXPECT_EQ(LobbyMatchPolicy::ResolveCreateMapModePickerRoute(GameMode::Singleplay, true, true, false),
              CreateMapModePickerRoute::FailClosed);
    // The map id is present but the source is not, and one missing part is enough to refuse.
    EXPECT_EQ(LobbyMatchPolicy::ResolveCreateMapModePickerRoute(GameMode::TwoPlayers, true, false, true),
              CreateMapModePickerRoute::FailClosed);
    EXPECT_TRUE(LobbyMatchPolicy::ShouldHandleClientStopped(false, false, false, false, false));
    // Reconnecting alone suppresses the handling that the call above allows.
    EXPECT_FALSE(LobbyMatchPolicy::ShouldHandleClientStopped(false, false, false, false, true));
}

TEST(MatchExitPolicy, DestinationsAndConfirmTexts) {
    using D = MatchExitDestination;
    struct Case {
        bool replay;
        bool online;
        bool owner;
        bool closes;
        D destination;
        std::string_view confirm;
    };
    // The second and third rows differ only in whether the lobby closes, which moves the
    // destination from the menu to the lobby but leaves the confirmation unchanged. A guest goes
    // to the menu even though the lobby stays open, and a replay is checked with its own wording.
    const Case cases[] = {
        {true, false, false, false, D::MainMenu, "Exit replay and return to the main menu?"},
        {false, true, true, true, D::MainMenu, "Exit the current match? The room will close for everyone."},
        {false, true, true, false, D::Lobby, "Exit the current match? The room will close for everyone."},
        {false, true, false, false, D::MainMenu,
         "Exit the current match? You will leave this room and return to the main menu."},
        {false, false, false, false, D::Lobby, "Exit current match and return to the lobby?"},
    };
    for (const Case& c : cases) {
        const MatchExitPlan plan = MatchExitPolicy::BuildExitPlan(c.replay, c.online, c.owner, c.closes);
        EXPECT_EQ(plan.Destination, c.destination) << c.confirm;
        EXPECT_EQ(plan.ClosesProductLobby, c.closes);
        EXPECT_TRUE(plan.StopsNetworking);
        // The text is built without the closing flag, which is why the two owner rows expect the
        // same message.
        EXPECT_EQ(MatchExitPolicy::BuildConfirmMessage(c.replay, c.online, c.owner), c.confirm);
    }
    // These strings are pinned literally, so renaming a destination in code cannot silently change
    // what analytics receives.
    EXPECT_EQ(MatchExitPolicy::AnalyticsDestination(D::MainMenu), "main_menu");
    EXPECT_EQ(MatchExitPolicy::AnalyticsDestination(D::Lobby), "lobby");
    // The destination decides here: the same first argument restores the solo intent for the lobby
    // but not for the main menu.
    EXPECT_TRUE(MatchExitPolicy::ShouldRestoreSoloIntent(true, D::Lobby));
    EXPECT_FALSE(MatchExitPolicy::ShouldRestoreSoloIntent(true, D::MainMenu));
    EXPECT_FALSE(MatchExitPolicy::CanStartExit(true, false));
}

}  // namespace
}  // namespace Hobnook::Net::Session
