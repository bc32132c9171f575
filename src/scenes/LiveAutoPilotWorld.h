#pragma once

#include "shell/IAutoPilotWorld.h"
#include <cstdint>
#include <memory>


namespace Hobnook::Backend {
class LambdaAPI;
}

namespace Hobnook::Core {

// The autopilot's world on the running game: the room session and scene router of this
// process, its networking manager, and the live match's round and score services. It records
// every backend request the server refuses from its making on, and gives the levels their own
// round clock back when it goes.
class LiveAutoPilotWorld : public IAutoPilotWorld {
public:
    LiveAutoPilotWorld();
    ~LiveAutoPilotWorld() override;
    LiveAutoPilotWorld(const LiveAutoPilotWorld&) = delete;
    LiveAutoPilotWorld& operator=(const LiveAutoPilotWorld&) = delete;

    Platform::Async::Task<SignInResult> SignInAsync() override;
    Platform::Async::Task<ServerLevel> ReadServerLevelAsync(int level) override;
    std::vector<std::string> RefusedBackendRequests() const override;

    Platform::Async::Task<ConnectResult> HostAsync(int maxMembers) override;
    Platform::Async::Task<ConnectResult> JoinAsync(std::string lobbyId, int maxMembers) override;
    bool IsInLobby() const override;
    std::string LobbyId() const override;
    std::string OwnerId() const override;
    bool IsOwner() const override;
    int MemberCount() const override;
    Platform::Async::Task<bool> SetReadyAsync(bool ready) override;
    std::vector<RosterMember> CommittedRoster() const override;
    Platform::Async::Task<bool> BeginMatchAsync(std::vector<std::string> memberIds) override;
    bool IsMatchStartedAuthoritative() const override;
    std::vector<std::string> PinMatchRoster() override;
    void PreserveLobbyForCoLoad() override;

    bool HasRouter() const override;
    bool TryLoad(const std::string& sceneName) override;
    bool IsBuildScene(const std::string& sceneName) const override;
    std::string ActiveSceneName() const override;

    bool HasNetworkManager() const override;
    bool IsServerStarted() const override;
    bool IsClientStarted() const override;
    int SpawnedPlayerCount() const override;

    void SetRoundSeconds(float seconds) override;
    bool HasRound() const override;
    bool MatchActive() const override;
    int FinalStars() const override;
    std::optional<LevelTargets> Level() const override;
    bool HasScore() const override;
    void AwardBlue(int points) override;
    int BlueScore() const override;
    int MatchResultStars() const override;

private:
    Backend::LambdaAPI* _api = nullptr;
    std::uint64_t _refusalSubscription = 0;
    // Held weakly by the subscription: a client that outlives this world never writes into it.
    std::shared_ptr<std::vector<std::string>> _refused = std::make_shared<std::vector<std::string>>();
};

}  // namespace Hobnook::Core
