#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/kitchen/MatchSessionHooks.h"

namespace Hobnook::App {

class GamePeer;

// What the match asks of the room session, the orchestrator and the save,
// answered from the game's peers. Several peers may run in one process
// (tests); the one running the match server answers, else the first.
class SessionMatchHooks : public Gameplay::Kitchen::MatchSessionHooks {
public:
    using PeerList = std::function<std::vector<GamePeer*>()>;
    explicit SessionMatchHooks(PeerList peers) : _peers(std::move(peers)) {}

    bool IsInLobby() const override;
    std::string LobbyId() const override;
    int CurrentMatchEpoch() const override;
    std::optional<std::vector<std::string>> TryPinCommittedMatchRoster() override;
    int RosterSnapshotVersion() const override;
    std::optional<std::vector<std::string>> ResolveMemberIds() const override;
    std::optional<std::string> TryGetClientPuid(int clientId) const override;
    bool HasClientLoadedCurrentMatch(int clientId) const override;
    void ArmMatchExit(const std::string& lobbyId, int epoch) override;
    void RequestMatchExit(const std::string& reason) override;
    bool ResolveIsSingleplay() const override;
    // The custom-map flow's record: a user map whose layout is not built yet defers the match start.
    bool IsCustomMapContext() const override;
    bool HasSourceJson() const override;
    bool RequiresUgcLayoutGate() const override;
    bool IsRecipeTaught(const std::string& dishId) const override;
    bool MarkRecipeTaught(const std::string& dishId) override;
    // An intro order only for a dish the answering peer's kitchen can make.
    bool CanProduceIntroDish(const std::string& dishId) const override;

private:
    GamePeer* Answering() const;

    PeerList _peers;
};

}  // namespace Hobnook::App
