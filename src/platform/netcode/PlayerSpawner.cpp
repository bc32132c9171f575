/*
 * Gives a client that has loaded the scene a player it owns, placed at the next spawn point in
 * turn. The manager's event leads to SpawnFor, which other code may also call directly. The
 * subscribed callback captures this spawner, so it is dropped on a change of manager, on destroy
 * and in the destructor.
 */
#include "platform/netcode/PlayerSpawner.h"

#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"

namespace Platform::Netcode {

PlayerSpawner::~PlayerSpawner() {
    Unsubscribe();
}

// An id of zero means not subscribed, so a second call, as from OnDestroy and then the destructor,
// does nothing.
void PlayerSpawner::Unsubscribe() {
    if (_manager != nullptr && _subscription != 0 && _manager->IsAlive()) {
        _manager->OnClientLoadedScene.Unsubscribe(_subscription);
    }
    _subscription = 0;
}

void PlayerSpawner::SetManager(NetworkManager* manager) {
    // Has to come before _manager changes, as the id belongs to the old manager's event.
    Unsubscribe();
    _manager = manager;
    if (_manager != nullptr) {
        _subscription =
            _manager->OnClientLoadedScene.Subscribe([this](NetworkConnection& owner) { SpawnFor(owner); });
    }
}

void PlayerSpawner::SetSpawnPoints(std::vector<Engine::Handle<Engine::Transform>> spawnPoints) {
    _spawnPoints = std::move(spawnPoints);
    _nextSpawnPoint = 0;
}

void PlayerSpawner::Start() {
    if (_manager == nullptr) {
        SetManager(NetworkManager::First());
    }
}

void PlayerSpawner::OnDestroy() {
    Unsubscribe();
}

NetworkObject* PlayerSpawner::SpawnFor(NetworkConnection& owner) {
    if (_playerTemplate.empty() || _manager == nullptr) {
        return nullptr;
    }
    if (!_manager->IsServerStarted()) {
        NetworkBehaviour::WarnServerNotActive("PlayerSpawner.SpawnFor");
        return nullptr;
    }
    Engine::Vector3 position;
    Engine::Quaternion rotation = Engine::Quaternion::Identity();
    if (!_spawnPoints.empty()) {
        const Engine::Handle<Engine::Transform>& point = _spawnPoints[_nextSpawnPoint % _spawnPoints.size()];
        // The turn moves on even if the handle is empty or the spawn then fails; two points give
        // 0, 1, 0.
        _nextSpawnPoint = (_nextSpawnPoint + 1) % _spawnPoints.size();
        if (point) {
            position = point->Position();
            rotation = point->Rotation();
        }
    }
    NetworkObject* player = _manager->InstantiatePooled(_playerTemplate, position, rotation);
    if (player == nullptr || !_manager->Spawn(player, &owner)) {
        return nullptr;
    }
    OnSpawned.Raise(*player);
    return player;
}

}  // namespace Platform::Netcode
