#pragma once

#include <cstdint>

#include "gameplay/kitchen/TeamType.h"
#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/SyncVar.h"

namespace Platform::Netcode {
class NetworkManager;
}

namespace Hobnook::Gameplay::Kitchen {

// The two team scores of a match, on the match object. Only the host writes
// them: the order service awards deliveries and takes expiry penalties, the
// round controller resets them at match start, replay playback sets them.
// Every client reads the replicated values (its HUD, its results screen).
// A score is never below 0.
//
// In a process running several peers (tests), each peer has its own
// service; Instance is the first live one.
class ScoreService : public Platform::Netcode::NetworkBehaviour {
public:
    ScoreService();
    ~ScoreService() override;

    // The first live service, and the one of a given peer.
    static ScoreService* Instance();
    static ScoreService* ForNetwork(const Platform::Netcode::NetworkManager* network);

    int BlueScore() const { return _blueScore.Value(); }
    int RedScore() const { return _redScore.Value(); }
    // Red's score for Red, Blue's for every other team value.
    int ScoreFor(TeamType team) const;

    // ---- server; off the server each logs the layer's warning and changes nothing ----
    void Award(TeamType team, int reward);
    void Award(int reward);
    void Penalty(TeamType team, int penalty);
    void Penalty(int penalty);
    void ResetScore();
    void SetScoresForReplay(int blue, int red);

private:
    bool GuardServer(const char* operation) const;
    Platform::Netcode::SyncVar<std::int32_t>& ScoreSlot(TeamType team);

    // ---- synced by the server, in this order ----
    Platform::Netcode::SyncVar<std::int32_t> _blueScore{this, 0};
    Platform::Netcode::SyncVar<std::int32_t> _redScore{this, 0};
};

}  // namespace Hobnook::Gameplay::Kitchen
