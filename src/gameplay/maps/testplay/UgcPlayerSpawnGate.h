#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::Netcode {
class NetworkConnection;
class PlayerSpawner;
}  // namespace Platform::Netcode

namespace Hobnook::Gameplay::MapEditor {

// Keeps players from spawning in a custom-map match until the map's layout
// is built and this peer's map agrees with the room's "map_id" and
// "map_hash". It holds the game's spawn service by its flag and the
// networking layer's spawner by taking its template and spawn points away;
// when the hold cannot end in time or the maps disagree, the player leaves
// instead of spawning on the gym's defaults.
class UgcPlayerSpawnGate : public Platform::Engine::Component {
public:
    static constexpr double HoldScanIntervalSeconds = 0.25;

    struct RoomAgreement {
        bool inMultiplayerRoom = false;
        std::string mapId;
        std::string contentHash;
    };

    struct PrefabStash {
        Platform::Engine::Handle<Platform::Netcode::PlayerSpawner> Spawner;
        std::string Prefab;
        std::vector<Platform::Engine::Handle<Platform::Engine::Transform>> Spawns;
    };

    int OwnerSessionId = 0;

    // The host's gate (added when missing), bound to the current session.
    static UgcPlayerSpawnGate* EnsureOn(Platform::Engine::GameObject* host);

    // Room session first, then the orchestrator; none outside a room.
    static bool TryReadRoomAgreement(RoomAgreement& out);
    static void TryRefreshPeerRequirementFromRoom();
    static bool PeerAgreementOk();

    // Nothing after a fail-closed leave, whose hold lasts until the scene goes.
    void ReleaseHold(bool spawnMissing);
    // Releases, then removes the gate's object (the applier with it).
    void DestroyHost();
    void FailClosedLeave(const std::string& reason);

    bool Holding() const { return _holding; }
    bool Released() const { return _released; }
    double HoldElapsed() const { return _holdElapsed; }

    void Update() override;
    void OnDestroy() override;

private:
    void HoldSpawners();
    bool IsAlreadyStashed(const Platform::Netcode::PlayerSpawner* spawner) const;
    void SpawnMissingPlayersForStashed();
    static std::vector<Platform::Engine::Transform*> LiveSpawns(const PrefabStash& stash);
    static bool ConnectionHasPlayer(const Platform::Netcode::NetworkConnection* connection);

    std::vector<PrefabStash> _stashed;
    bool _holding = false;
    bool _released = false;
    double _holdElapsed = 0.0;
    bool _peerMismatchLogged = false;
    bool _keepHeldAfterLeave = false;
    double _nextHoldScan = 0.0;
    std::uint64_t _scannedHierarchy = 0;
};

}  // namespace Hobnook::Gameplay::MapEditor
