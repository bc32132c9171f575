#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace Platform::Netcode {

class NetworkConnection;
class NetworkManager;
class NetworkObject;

// Spawns one player, owned by the client, for each client that is ready on
// the server, at the spawn points in turn (at the origin when there are
// none). Clearing the template holds spawning; code that holds it spawns the
// missing players itself later (SpawnFor).
class PlayerSpawner : public Engine::Component {
public:
    ~PlayerSpawner() override;

    // Listens to this manager (by default the first one, found at Start).
    void SetManager(NetworkManager* manager);
    NetworkManager* Manager() const { return _manager; }

    const std::string& PlayerTemplate() const { return _playerTemplate; }
    void SetPlayerTemplate(std::string templateName) { _playerTemplate = std::move(templateName); }
    const std::vector<Engine::Handle<Engine::Transform>>& SpawnPoints() const { return _spawnPoints; }
    void SetSpawnPoints(std::vector<Engine::Handle<Engine::Transform>> spawnPoints);

    // Spawns a player owned by the connection; nullptr (nothing spawned) when
    // the template is cleared, the server is not running or the spawn fails.
    NetworkObject* SpawnFor(NetworkConnection& owner);

    Engine::EngineEvent<NetworkObject&> OnSpawned;

    void Start() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    NetworkManager* _manager = nullptr;
    std::uint64_t _subscription = 0;
    std::string _playerTemplate;
    std::vector<Engine::Handle<Engine::Transform>> _spawnPoints;
    std::size_t _nextSpawnPoint = 0;
};

}  // namespace Platform::Netcode
