/*
 * Spawns players on the server for clients whose scene has loaded, and records the slots they
 * hold. SetManager hooks the manager's events, which mark clients as loaded and drop their records
 * when they stop. Update runs RunSpawnPass at intervals, and the pass gives each loaded client
 * without a record its slots and objects. That record in _players is what keeps later passes from
 * spawning the same client twice. Nothing spawns until a manager, a started server and a player
 * template are all present.
 */
#include "net/session/PlayerSpawnService.h"

#include "net/session/PlayerSpawnRules.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/netcode/NetworkConnection.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"

namespace Hobnook::Net::Session {

using Platform::Netcode::NetworkConnection;
using Platform::Netcode::NetworkObject;
using Platform::Netcode::RemoteConnectionState;

// The event handlers capture this object, so they have to come off before it goes away, even if
// OnDestroy did not run.
PlayerSpawnService::~PlayerSpawnService() { Unsubscribe(); }

void PlayerSpawnService::Unsubscribe() {
    if (_manager) {
        _manager->OnClientLoadedScene.Unsubscribe(_loadedSubscription);
        _manager->OnRemoteConnectionState.Unsubscribe(_remoteSubscription);
    }
    // Cleared so that a repeated call, such as the destructor after OnDestroy, does not hand back
    // an old id again.
    _loadedSubscription = 0;
    _remoteSubscription = 0;
}

void PlayerSpawnService::OnDestroy() { Unsubscribe(); }

void PlayerSpawnService::SetManager(Platform::Netcode::NetworkManager* manager) {
    // Has to happen before _manager changes; otherwise the old ids would go to the new manager
    // while the old one kept its handlers.
    Unsubscribe();
    _manager = manager;
    if (!_manager) {
        return;
    }
    _loadedSubscription = _manager->OnClientLoadedScene.Subscribe(
        [this](NetworkConnection& connection) { _sceneLoaded.insert(connection.ClientId()); });
    // A client that became ready before this spawner existed (the host started
    // before the level scene loaded) raises no second event.
    for (NetworkConnection* connection : _manager->ClientConnections()) {
        if (connection->IsReady()) {
            _sceneLoaded.insert(connection->ClientId());
        }
    }
    _remoteSubscription = _manager->OnRemoteConnectionState.Subscribe(
        [this](NetworkConnection& connection, RemoteConnectionState state) {
            if (state == RemoteConnectionState::Stopped) {
                Forget(connection.ClientId());
            }
        });
}

void PlayerSpawnService::SetSpawns(std::vector<Platform::Engine::Handle<Platform::Engine::Transform>> points) {
    _points = std::move(points);
}

void PlayerSpawnService::SetSoloPlay(bool solo, int characterCount) {
    _solo = solo;
    // Counts below 1 become 1, so a solo client gets at least one spawn attempt.
    _soloCharacters = characterCount < 1 ? 1 : characterCount;
}

// A connection that ended took its players with it (the networking layer
// despawns what a departed player owned); a returning one gets new ones.
void PlayerSpawnService::Forget(int clientId) {
    _players.erase(clientId);
    _sceneLoaded.erase(clientId);
}

std::set<int> PlayerSpawnService::TakenSlots() const {
    // Rebuilt from _players on each call, so forgetting a client frees its slots with no separate
    // bookkeeping.
    std::set<int> taken;
    for (const auto& [clientId, spawned] : _players) {
        for (const Spawned& entry : spawned) {
            taken.insert(entry.Slot);
        }
    }
    return taken;
}

bool PlayerSpawnService::IsLoaded(const NetworkConnection& connection) const {
    // A _loaded callback, when set, decides alone, and the recorded scene events are not
    // consulted.
    if (_loaded) {
        return _loaded(connection);
    }
    return _sceneLoaded.count(connection.ClientId()) != 0;
}

NetworkObject* PlayerSpawnService::SpawnAt(int slot, NetworkConnection* owner) {
    Platform::Engine::Vector3 position;
    Platform::Engine::Quaternion rotation = Platform::Engine::Quaternion::Identity();
    const std::optional<int> point = PlayerSpawnRules::SpawnPointIndex(slot, static_cast<int>(_points.size()));
    // With no points, or an empty handle at the chosen index, the default position and identity
    // rotation stay, and the player is spawned anyway.
    if (point && _points[static_cast<std::size_t>(*point)]) {
        position = _points[static_cast<std::size_t>(*point)]->Position();
        rotation = _points[static_cast<std::size_t>(*point)]->Rotation();
    }
    NetworkObject* player = _manager->InstantiatePooled(_playerTemplate, position, rotation);
    if (player == nullptr || !_manager->Spawn(player, owner)) {
        Platform::Engine::Log::Warning("[Spawn] could not spawn a player for slot " + std::to_string(slot));
        return nullptr;
    }
    return player;
}

int PlayerSpawnService::RunSpawnPass() {
    // None of these counts as an error: the pass returns 0 and a later one checks again.
    if (HoldSpawning || !_manager || !_manager->IsServerStarted() || _playerTemplate.empty()) {
        return 0;
    }
    int spawnedCount = 0;
    for (NetworkConnection* connection : _manager->ClientConnections()) {
        const int clientId = connection->ClientId();
        if (_players.count(clientId) != 0 || !IsLoaded(*connection)) {
            continue;
        }
        std::vector<Spawned> spawned;
        const int characters = _solo ? _soloCharacters : 1;
        for (int character = 0; character < characters; ++character) {
            std::set<int> taken = TakenSlots();
            // This client's earlier characters are not in _players yet, so their slots are added
            // here; without them a second character could be given a slot already used in this
            // loop.
            for (const Spawned& entry : spawned) {
                taken.insert(entry.Slot);
            }
            // In solo play the character index stands in for the join order, so two characters
            // with no slots taken get 0 and 1. Otherwise a missing _joinOrder callback means the
            // lowest free slot.
            const std::optional<int> joinOrder =
                _solo ? std::optional<int>(character) : (_joinOrder ? _joinOrder(*connection) : std::nullopt);
            const int slot = PlayerSpawnRules::ResolveSlot(joinOrder, taken);
            if (NetworkObject* player = SpawnAt(slot, connection)) {
                spawned.push_back({player, slot});
                ++spawnedCount;
            }
        }
        // Recorded only when something spawned, so a client whose attempts all failed is tried
        // again on the next pass.
        if (!spawned.empty()) {
            _players[clientId] = std::move(spawned);
        }
    }
    return spawnedCount;
}

NetworkObject* PlayerSpawnService::SpawnReplayGhost(const Platform::Engine::Vector3& position,
                                                    const Platform::Engine::Quaternion& rotation) {
    if (!_manager || _playerTemplate.empty() || !_manager->IsServerStarted()) {
        return nullptr;
    }
    NetworkObject* ghost = _manager->InstantiatePooled(_playerTemplate, position, rotation);
    // Spawned without an owner and kept out of _players, so a ghost takes no slot and PlayersOf
    // does not return it.
    if (ghost == nullptr || !_manager->Spawn(ghost, nullptr)) {
        return nullptr;
    }
    _ghosts.push_back(ghost);
    return ghost;
}

std::vector<NetworkObject*> PlayerSpawnService::PlayersOf(int clientId) const {
    std::vector<NetworkObject*> players;
    const auto found = _players.find(clientId);
    if (found == _players.end()) {
        return players;
    }
    for (const Spawned& entry : found->second) {
        // A record can outlast its object, so the manager is asked about each pointer before it is
        // handed out.
        if (_manager && _manager->IsStillSpawned(entry.Player)) {
            players.push_back(entry.Player);
        }
    }
    return players;
}

std::vector<int> PlayerSpawnService::SlotsOf(int clientId) const {
    std::vector<int> slots;
    const auto found = _players.find(clientId);
    if (found != _players.end()) {
        // Slots are reported as recorded, including those of players that PlayersOf leaves out
        // because they are no longer spawned.
        for (const Spawned& entry : found->second) {
            slots.push_back(entry.Slot);
        }
    }
    return slots;
}

void PlayerSpawnService::Update() {
    // Unscaled time keeps the interval independent of the game's time scale.
    _sincePass += Platform::Engine::Time::UnscaledDeltaTime();
    if (_sincePass < SpawnPassSeconds) {
        return;
    }
    // Reset to zero instead of reduced by the interval, so a frame lasting three intervals leads
    // to one pass and not to extra passes on the following frames.
    _sincePass = 0.0;
    RunSpawnPass();
}

}  // namespace Hobnook::Net::Session
