#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"

namespace Hobnook::Core {

// What the autopilot drives and reads: the room session, the scene router, the networking
// layer and the live match. The live form sits on the running game's services; tests use a
// fake that plays both the room and the match. Main thread only.
class IAutoPilotWorld {
public:
    struct ConnectResult {
        bool ok = false;
        std::string lobbyId;
        std::string error;
    };
    struct RosterMember {
        std::string id;
        bool ready = false;
    };
    struct LevelTargets {
        int baseTargetScore = 0;
        int threeStarTargetForTwo = 0;
    };
    struct SignInResult {
        bool ok = false;
        std::string uid;
        std::string error;
    };
    // One level of the signed-in account as the server holds it.
    struct ServerLevel {
        bool ok = false;
        int stars = 0;  // 0 when the server holds no clear of the level
        std::string error;
    };

    virtual ~IAutoPilotWorld() = default;

    // ---- backend account
    // Signs in the way the boot chain does: the saved account, else a new one.
    virtual Platform::Async::Task<SignInResult> SignInAsync() = 0;
    // The stars of a story level (1-based) read back from the server.
    virtual Platform::Async::Task<ServerLevel> ReadServerLevelAsync(int level) = 0;
    // Every backend request of this run the server refused or never answered, as
    // "<action>: <error>", in order.
    virtual std::vector<std::string> RefusedBackendRequests() const = 0;

    // ---- room session
    virtual Platform::Async::Task<ConnectResult> HostAsync(int maxMembers) = 0;
    virtual Platform::Async::Task<ConnectResult> JoinAsync(std::string lobbyId, int maxMembers) = 0;
    virtual bool IsInLobby() const = 0;
    virtual std::string LobbyId() const = 0;
    virtual std::string OwnerId() const = 0;
    virtual bool IsOwner() const = 0;
    virtual int MemberCount() const = 0;
    virtual Platform::Async::Task<bool> SetReadyAsync(bool ready) = 0;
    // The authenticated members the match would start with.
    virtual std::vector<RosterMember> CommittedRoster() const = 0;
    virtual Platform::Async::Task<bool> BeginMatchAsync(std::vector<std::string> memberIds) = 0;
    virtual bool IsMatchStartedAuthoritative() const = 0;
    // The member ids the opened match was pinned to (sorted); empty until the room has them.
    virtual std::vector<std::string> PinMatchRoster() = 0;
    // Keeps the room while the match scene loads.
    virtual void PreserveLobbyForCoLoad() = 0;

    // ---- scenes
    virtual bool HasRouter() const = 0;
    virtual bool TryLoad(const std::string& sceneName) = 0;
    virtual bool IsBuildScene(const std::string& sceneName) const = 0;
    virtual std::string ActiveSceneName() const = 0;

    // ---- networking
    virtual bool HasNetworkManager() const = 0;
    virtual bool IsServerStarted() const = 0;
    virtual bool IsClientStarted() const = 0;
    // Spawned networked objects with a valid owning connection.
    virtual int SpawnedPlayerCount() const = 0;

    // ---- the live match
    // The clock of the rounds this run starts, in place of the level's own.
    virtual void SetRoundSeconds(float seconds) = 0;
    virtual bool HasRound() const = 0;
    virtual bool MatchActive() const = 0;
    virtual int FinalStars() const = 0;
    // None when the round controller or its level is missing.
    virtual std::optional<LevelTargets> Level() const = 0;
    virtual bool HasScore() const = 0;
    // Adds to the co-operative (blue) team's score; server only.
    virtual void AwardBlue(int points) = 0;
    virtual int BlueScore() const = 0;
    // The finished match's record as the results read it.
    virtual int MatchResultStars() const = 0;
};

}  // namespace Hobnook::Core
