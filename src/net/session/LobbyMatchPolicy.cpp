/*
 * Computes each lobby decision from its arguments alone, with no stored state, so the functions
 * can be asked in any order and the answer is only as fresh as the values passed in. Mode labels
 * go through one seat table that feeds both the visible slots and the host's member limit. Connect
 * errors arrive as text codes and are sorted by shared helpers, so the toast and the retry
 * decision agree on what each code means. Publishing a level and starting a match put an owner
 * test in front of a wider check.
 */
#include "net/session/LobbyMatchPolicy.h"

#include <algorithm>

#include "net/lobby/RosterService.h"
#include "net/session/intent/SessionText.h"

namespace Hobnook::Net::Session {

namespace {

// The seats of a mode named by its label, ignoring case; empty for an unknown label.
std::optional<int> SeatsOfLabel(std::string_view label) {
    struct Row {
        std::string_view label;
        int seats;
    };
    // FourPlayers and TwoVsTwo both give 4, so a seat count alone cannot tell a versus mode from a
    // co-op one.
    static constexpr Row Rows[] = {{"Singleplay", 1}, {"TwoPlayers", 2}, {"FourPlayers", 4}, {"TwoVsTwo", 4}};
    for (const Row& row : Rows) {
        if (SessionText::EqualsIgnoringCase(label, row.label)) {
            return row.seats;
        }
    }
    return std::nullopt;
}

// These two codes must match exactly, including case, unlike the auth codes, which are trimmed and
// folded before the comparison.
bool IsTimeout(std::string_view error) { return error == "timeout"; }
bool IsConnectFailed(std::string_view error) { return error == "eos-connect-failed"; }

}  // namespace

// Without a room session only a singleplay start gets through; a join fails even in singleplay.
ModePickerPlayRoute LobbyMatchPolicy::ResolveModePickerPlayRoute(Lobby::GameMode mode, bool hasRoomSession,
                                                                 bool actionIsJoin) {
    if (!hasRoomSession && (actionIsJoin || mode != Lobby::GameMode::Singleplay)) {
        return ModePickerPlayRoute::FailNoSession;
    }
    return ModePickerPlayRoute::ProductLobby;
}

int LobbyMatchPolicy::ResolveVisibleSlotCount(std::string_view label, int configured, int absoluteMax,
                                              bool authoritative) {
    int slots = 0;
    // An authoritative value beats the label only when it is positive: TwoPlayers with 3
    // configured shows 3 slots, but FourPlayers with 0 configured falls through to the label's 4.
    if (authoritative && configured > 0) {
        slots = configured;
    } else if (const std::optional<int> seats = SeatsOfLabel(label)) {
        slots = *seats;
    } else {
        slots = configured < 1 ? 4 : configured;
    }
    // A maximum below 1 means no cap. FourPlayers with a maximum of 2 shows 2 slots.
    if (absoluteMax >= 1) {
        slots = std::min(slots, absoluteMax);
    }
    return slots;
}

// The configured count plays no part here, so an empty label with 3 configured shows 3 slots but
// allows 4 members.
int LobbyMatchPolicy::ResolveHostMaxMembers(std::string_view label) { return SeatsOfLabel(label).value_or(4); }

bool LobbyMatchPolicy::IsReadyButtonInteractable(bool solo, bool connecting, bool inLobby, int memberCount,
                                                 bool busy) {
    // A non-solo player needs a settled lobby with at least one member. Solo falls through to the
    // last return, where only busy blocks it, so it works outside a lobby and while connecting.
    if (inLobby && !connecting && !solo && !busy) {
        return memberCount > 0;
    }
    return solo && !busy;
}

std::string LobbyMatchPolicy::BuildReadyButtonText(bool ready, int memberCount, int maxMembers, bool pvp) {
    const std::string label = ready ? "READY" : "NOT READY";
    const int count = std::max(0, memberCount);
    const int max = maxMembers < 1 ? 4 : maxMembers;
    // Versus counts against a fixed 4 and ignores maxMembers. Any other count replaces the ready
    // label, so 3 players read "NEED 4 PLAYERS (3/4)" even when ready.
    if (pvp) {
        const std::string tally = "(" + std::to_string(count) + "/4)";
        return count == 4 ? label + " " + tally : "NEED 4 PLAYERS " + tally;
    }
    if (count == 1) {
        return "SINGLE PLAYER";
    }
    std::string text = label + " (" + std::to_string(count) + "/" + std::to_string(max) + ")";
    // The suffix names the mode size the current count leads to when it differs from the room's
    // size: 2 of 4 adds the 2P arrow and 2 of 2 adds nothing, while 3 of 3 adds the 4P arrow and 3
    // of 4 adds nothing.
    if (count == 2 && max > 2) {
        text += " \u21922P";
    } else if (count >= 3 && max != 4) {
        text += " \u21924P";
    }
    return text;
}

ReadyValidation LobbyMatchPolicy::ValidateReadyPress(int memberCount, bool pvp) {
    // Only versus refuses a press. Elsewhere every count passes, and holding presses back while
    // the roster is empty is left to ShouldIgnoreReadyUntilRosterSettled.
    if (pvp && memberCount != 4) {
        const std::string count = std::to_string(memberCount);
        return {false, "PvP mode requires exactly 4 players. Current: " + count + "/4",
                "PvP mode: Cannot ready up with " + count + " players, need exactly 4"};
    }
    if (memberCount == 1) {
        return {true, "Single player mode will be used", ""};
    }
    return {true, "", ""};
}

bool LobbyMatchPolicy::ShouldIgnoreReadyUntilRosterSettled(bool inLobby, bool connectInFlight, int memberCount) {
    return connectInFlight || (inLobby && memberCount == 0);
}

bool LobbyMatchPolicy::MayFallbackToLocalSoloStart(bool singleplay, bool connectFailed) {
    return singleplay && !connectFailed;
}

bool LobbyMatchPolicy::ShouldConvertLoneReadyToSolo(int memberCount, bool pvp, bool singleplay) {
    return memberCount == 1 && !pvp && !singleplay;
}

bool LobbyMatchPolicy::ShouldRecoverLoneReadyToSolo(bool owner, bool ready, int memberCount, bool pvp,
                                                    bool singleplay, bool busy) {
    return owner && ready && !busy && memberCount == 1 && !pvp && !singleplay;
}

int LobbyMatchPolicy::ResolveExpectedMemberCount(int liveCount, int rosterCount, int configuredMax) {
    // Taking the larger count keeps a lagging source from lowering the number of players the host
    // waits for. Live 2 and roster 3 with a limit of 4 give 3; live 5 is cut to 4. The 0 absorbs
    // negative counts.
    const int expected = std::max({0, liveCount, rosterCount});
    return configuredMax >= 1 ? std::min(expected, configuredMax) : expected;
}

bool LobbyMatchPolicy::ShouldHostBeginCoLoad(bool owner, const std::vector<Lobby::RosterMember>* roster,
                                             int expectedMemberCount, const std::vector<std::string>& expectedIds,
                                             bool singleplay) {
    return owner && Lobby::RosterService::CanStartMatch(roster, expectedMemberCount, expectedIds, singleplay);
}

bool LobbyMatchPolicy::IsLevelUnlocked(int level, int freeThrough, const std::optional<std::vector<int>>& ownedLevels,
                                       int previousLevelStars, bool purchasable) {
    // Checked first, so level 0 stays locked even when the free range or the stars would open it.
    if (level < 1) {
        return false;
    }
    if (level <= std::max(0, freeThrough)) {
        return true;
    }
    // No ownership list is treated like an empty one: the level can still open through stars.
    if (ownedLevels && std::find(ownedLevels->begin(), ownedLevels->end(), level) != ownedLevels->end()) {
        return true;
    }
    // Stars on the previous level never open a purchasable level; that one needs the free range or
    // ownership.
    return previousLevelStars > 0 && !purchasable;
}

bool LobbyMatchPolicy::MayPublishSelectedLevel(bool owner, int level, int freeThrough,
                                               const std::optional<std::vector<int>>& ownedLevels,
                                               int previousLevelStars, bool purchasable) {
    return owner && IsLevelUnlocked(level, freeThrough, ownedLevels, previousLevelStars, purchasable);
}

int LobbyMatchPolicy::ResolveUnlockedCount(int levelCount, int freeThrough,
                                           const std::optional<std::vector<int>>& owned) {
    int highest = freeThrough;
    // The empty check matters because max_element then returns end(), which must not be
    // dereferenced. The result is the highest owned level number, not how many are owned: {7, 5}
    // gives 7.
    if (owned && !owned->empty()) {
        highest = *std::max_element(owned->begin(), owned->end());
    }
    if (levelCount > 0) {
        highest = std::min(highest, levelCount);
    }
    // Owning only a low level must not shrink the free range: free through 8 with {2} owned stays
    // 8.
    return std::max(std::max(0, freeThrough), highest);
}

std::string LobbyMatchPolicy::MapProductLobbyConnectFailToast(std::string_view error, LobbyConnectIntent intent) {
    if (IsEosAuthError(error)) {
        return "Online session expired \u2014 tap Retry";
    }
    if (IsConnectFailed(error)) {
        return "Online service unavailable \u2014 tap Retry";
    }
    // A timeout has a text only for hosting and random joins; other intents get the empty string.
    if (IsTimeout(error)) {
        if (intent == LobbyConnectIntent::JoinRandom) {
            return "No room found in time \u2014 tap Retry";
        }
        if (intent == LobbyConnectIntent::Host) {
            return "Could not create room \u2014 tap Retry";
        }
    }
    return {};
}

bool LobbyMatchPolicy::ShouldRetryProductLobbyConnect(std::string_view error, LobbyConnectIntent intent,
                                                      bool sticky) {
    // Sticky wins over both the intent and the error, so even an unknown code is retried.
    if (sticky) {
        return true;
    }
    if (intent != LobbyConnectIntent::Host && intent != LobbyConnectIntent::JoinRandom) {
        return false;
    }
    return IsTimeout(error) || IsConnectFailed(error) || IsEosAuthError(error);
}

bool LobbyMatchPolicy::IsEosAuthError(std::string_view error) {
    std::string folded;
    // Folding lets differently spelled codes meet: " Auth_Expired " and "auth-expired" both become
    // "authexpired".
    for (const char c : SessionText::ToLower(SessionText::Trim(error))) {
        if (c != '_' && c != '-') {
            folded.push_back(c);
        }
    }
    // The first three may appear anywhere in a longer code, but "invaliduser" must be the whole of
    // it, so "InvalidUserX" is no auth error.
    return folded.find("invalidauth") != std::string::npos || folded.find("authexpired") != std::string::npos ||
           folded.find("tokenexpired") != std::string::npos || folded == "invaliduser";
}

DisconnectPolicy LobbyMatchPolicy::ResolveDisconnect(bool midMatch, bool owner, int remaining) {
    DisconnectPolicy policy;
    // Both flags stay false when a match loses a player but others remain: the match simply goes
    // on.
    policy.StayInLobby = !midMatch && remaining > 0;
    policy.AbortMatch = remaining < 1;
    if (remaining < 1) {
        policy.Message = midMatch ? "Connection lost \u2014 returning to menu" : "Lobby closed";
    } else if (midMatch) {
        policy.Message = owner ? "A player disconnected" : "A player disconnected \u2014 match continues";
    } else {
        policy.Message = "A player left the lobby";
    }
    return policy;
}

MatchSceneLoadRoute LobbyMatchPolicy::ResolveMatchSceneLoadRoute(bool customContext, bool hasSourceJson,
                                                                 bool hasMapId) {
    // Source JSON counts only in a custom context, while a map id is enough without one, so JSON
    // and an id outside that context load by id.
    if (customContext && hasSourceJson) {
        return MatchSceneLoadRoute::CustomMapWithSourceJson;
    }
    return hasMapId ? MatchSceneLoadRoute::CustomMapById : MatchSceneLoadRoute::CampaignLevel;
}

CreateMapModePickerRoute LobbyMatchPolicy::ResolveCreateMapModePickerRoute(Lobby::GameMode mode, bool hasMapId,
                                                                           bool hasSourceJson, bool gymAvailable) {
    // Both parts of the map are required before the mode is looked at, so a multiplayer lobby is
    // refused without them too.
    if (!hasMapId || !hasSourceJson) {
        return CreateMapModePickerRoute::FailClosed;
    }
    if (mode != Lobby::GameMode::Singleplay) {
        return CreateMapModePickerRoute::ProductLobby;
    }
    return gymAvailable ? CreateMapModePickerRoute::DirectCustomMapGym : CreateMapModePickerRoute::FailClosed;
}

}  // namespace Hobnook::Net::Session
