/*
 * Declares the lobby's rules as static functions over plain values, along with the small enums and
 * result structs they answer with. Short rules are defined inline here, and longer ones live in
 * the source file. Some answers feed the next question: ResolveDisconnect's result goes to
 * ShouldNavigateAwayFromLobby, and the create-map route goes to the two solo-results checks. The
 * caller holds all state and carries out the decision, since nothing here acts on it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/lobby/GameMode.h"
#include "net/lobby/RosterMember.h"
#include "net/session/intent/LobbySessionIntent.h"

namespace Hobnook::Net::Session {

enum class ModePickerPlayRoute : int { ProductLobby = 0, FailNoSession = 1 };
enum class ReadyMatchStartKind : int { ProductMultipath = 0, Solo = 1 };
// CampaignLevel is the fallback when neither custom source nor a map id can be used.
enum class MatchSceneLoadRoute : int { CampaignLevel = 0, CustomMapWithSourceJson = 1, CustomMapById = 2 };
// FailClosed means the map is not started at all, instead of being sent down another route.
enum class CreateMapModePickerRoute : int { DirectCustomMapGym = 0, ProductLobby = 1, FailClosed = 2 };

// Log is filled only for a refused press, while Notification can also accompany an allowed one, as
// it does for a lone player.
struct ReadyValidation {
    bool Allowed = false;
    std::string Notification;  // empty for none
    std::string Log;           // empty for none
    // Member-wise equality lets tests compare a whole result, texts included.
    bool operator==(const ReadyValidation&) const = default;
};

// The two flags are not opposites: both are false when a match continues with fewer players.
struct DisconnectPolicy {
    bool StayInLobby = false;
    bool AbortMatch = false;
    std::string Message;
    bool operator==(const DisconnectPolicy&) const = default;
};

// The lobby screen's decisions: who may ready up, what the ready button
// says, when the host may begin, when a guest co-loads, which failures are
// worth a retry and what a shrinking room means. Pure: plain inputs, plain
// results.
class LobbyMatchPolicy {
public:
    // Compared inclusively in IsMatchConnectTimedOut, so exactly 20.0 seconds is already a
    // timeout.
    static constexpr double MatchConnectTimeoutSeconds = 20.0;

    // Takes a label as text and leaves the accepted spellings to LobbySessionIntent;
    // IsModePickerSoloCommit answers the same question for a mode already parsed.
    static bool IsSingleplayMode(std::string_view label) { return LobbySessionIntent::IsSingleplayLabel(label); }
    static bool IsModePickerSoloCommit(Lobby::GameMode mode) { return mode == Lobby::GameMode::Singleplay; }
    static ModePickerPlayRoute ResolveModePickerPlayRoute(Lobby::GameMode mode, bool hasRoomSession,
                                                          bool actionIsJoin);

    // The mode's seats (ignoring case); the configured value for an empty or
    // unknown label; the configured value when authoritative.
    static int ResolveVisibleSlotCount(std::string_view label, int configured, int absoluteMax, bool authoritative);
    // Gives 4 for a label outside the seat table.
    static int ResolveHostMaxMembers(std::string_view label);

    static bool IsReadyButtonInteractable(bool solo, bool connecting, bool inLobby, int memberCount, bool busy);
    static std::string BuildReadyButtonText(bool ready, int memberCount, int maxMembers, bool pvp);
    static ReadyValidation ValidateReadyPress(int memberCount, bool pvp);
    static bool ShouldIgnoreReadyUntilRosterSettled(bool inLobby, bool connectInFlight, int memberCount);
    // A failed connect rules the local start out, even for singleplay.
    static bool MayFallbackToLocalSoloStart(bool singleplay, bool connectFailed);
    // Versus is excluded because it needs four players, and singleplay because it is already solo.
    static bool ShouldConvertLoneReadyToSolo(int memberCount, bool pvp, bool singleplay);
    // The same lone-player test as ShouldConvertLoneReadyToSolo, narrowed to an owner who is
    // already ready and not busy.
    static bool ShouldRecoverLoneReadyToSolo(bool owner, bool ready, int memberCount, bool pvp, bool singleplay,
                                             bool busy);
    static bool ResolveLastMatchWasSoloAfterReadyStart(ReadyMatchStartKind kind) {
        return kind == ReadyMatchStartKind::Solo;
    }

    static int ResolveExpectedMemberCount(int liveCount, int rosterCount, int configuredMax);
    // The roster is a pointer so that "no roster yet" can be told from an empty one; null gives
    // false.
    static bool ShouldHostBeginCoLoad(bool owner, const std::vector<Lobby::RosterMember>* roster,
                                      int expectedMemberCount, const std::vector<std::string>& expectedIds,
                                      bool singleplay);

    // An unset ownedLevels unlocks nothing by itself, just like an empty list.
    static bool IsLevelUnlocked(int level, int freeThrough, const std::optional<std::vector<int>>& ownedLevels,
                                int previousLevelStars, bool purchasable);
    static bool MayPublishSelectedLevel(bool owner, int level, int freeThrough,
                                        const std::optional<std::vector<int>>& ownedLevels, int previousLevelStars,
                                        bool purchasable);
    static int ResolveUnlockedCount(int levelCount, int freeThrough, const std::optional<std::vector<int>>& owned);

    // Both loading and having finished locally block the load, so a repeated started signal does
    // not load the scene twice or bring back a finished match.
    static bool ShouldCoLoadScene(bool started, bool loading, bool finishedLocally) {
        return started && !loading && !finishedLocally;
    }
    static bool IsMatchConnectReady(bool started, bool shellReady) { return started && shellReady; }
    static bool IsMatchConnectTimedOut(double elapsedSeconds) { return elapsedSeconds >= MatchConnectTimeoutSeconds; }
    // Either flag keeps the lobby: an explicit wish to preserve it, or a scene load that is
    // destroying the screen on its way into the match.
    static bool ShouldLeaveLobbyOnScreenDestroy(bool preserve, bool loadInFlight) { return !preserve && !loadInFlight; }
    static bool ShouldConnectEos(bool singleplay) { return !singleplay; }

    // The toast for a failed connect; empty for none.
    static std::string MapProductLobbyConnectFailToast(std::string_view error, LobbyConnectIntent intent);
    // The intent is tested before the error, so only Host and JoinRandom can be retried unless
    // sticky is set.
    static bool ShouldRetryProductLobbyConnect(std::string_view error, LobbyConnectIntent intent, bool sticky);
    static bool IsEosAuthError(std::string_view error);

    // remaining counts the local player.
    static DisconnectPolicy ResolveDisconnect(bool midMatch, bool owner, int remaining);
    static bool ShouldStayInLobbyAfterRosterShrink(bool singleplay, int remaining) {
        return remaining < 2 && !singleplay;
    }
    // A conversion in progress overrides an abort, so the screen stays while the room is being
    // turned into something else.
    static bool ShouldNavigateAwayFromLobby(const DisconnectPolicy& policy, bool converting) {
        return policy.AbortMatch && !converting;
    }

    static MatchSceneLoadRoute ResolveMatchSceneLoadRoute(bool customContext, bool hasSourceJson, bool hasMapId);
    // Force clears the session even during a load, which otherwise protects it.
    static bool ShouldClearMapFlowSessionOnLobbyTerminate(bool loadInFlight, bool force) {
        return !loadInFlight || force;
    }
    static bool ShouldShowKickChrome(bool owner, bool slotIsHost) { return owner && !slotIsHost; }
    // Any one of the five flags suppresses the handling, so a stop is acted on only when nothing
    // else explains it.
    static bool ShouldHandleClientStopped(bool exitInFlight, bool routeInFlight, bool wasServer, bool serverStarted,
                                          bool reconnecting) {
        return !exitInFlight && !routeInFlight && !wasServer && !serverStarted && !reconnecting;
    }

    static CreateMapModePickerRoute ResolveCreateMapModePickerRoute(Lobby::GameMode mode, bool hasMapId,
                                                                    bool hasSourceJson, bool gymAvailable);
    // Armed only for the direct gym route and cleared only for the lobby route; FailClosed gives
    // false for both, so a refused start leaves an earlier setting alone.
    static bool ShouldArmSoloResultsReturnForCreateMapRoute(CreateMapModePickerRoute route) {
        return route == CreateMapModePickerRoute::DirectCustomMapGym;
    }
    static bool ShouldClearSoloResultsReturnForCreateMapRoute(CreateMapModePickerRoute route) {
        return route == CreateMapModePickerRoute::ProductLobby;
    }
};

}  // namespace Hobnook::Net::Session
