#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace Platform::Netcode {
class NetworkConnection;
class NetworkManager;
class NetworkObject;
}  // namespace Platform::Netcode

namespace Hobnook::Net::Session {

// The server side of a gameplay scene's players: one player per connected
// player (several on the one connection of solo play), each owned by its
// connection and spawned once that connection has loaded the match, from
// pooled copies of the player template. A periodic pass spawns whoever is
// still missing; holding it spawns nobody.
class PlayerSpawnService : public Platform::Engine::Component {
public:
    static constexpr double SpawnPassSeconds = 0.25;
    static constexpr int DefaultSoloCharacterCount = 2;

    using LoadedPredicate = std::function<bool(const Platform::Netcode::NetworkConnection&)>;
    using JoinOrderResolver = std::function<std::optional<int>(const Platform::Netcode::NetworkConnection&)>;

    ~PlayerSpawnService() override;

    void SetManager(Platform::Netcode::NetworkManager* manager);
    void SetPlayerTemplate(std::string templateName) { _playerTemplate = std::move(templateName); }
    // Replaces the spawn points.
    void SetSpawns(std::vector<Platform::Engine::Handle<Platform::Engine::Transform>> points);
    const std::vector<Platform::Engine::Handle<Platform::Engine::Transform>>& Spawns() const {
        return _points;
    }
    // Online: whether a connection loaded the current match. Without one, a
    // connection counts as loaded once the networking reports its scene loaded.
    void SetLoadedPredicate(LoadedPredicate predicate) { _loaded = std::move(predicate); }
    void SetJoinOrderResolver(JoinOrderResolver resolver) { _joinOrder = std::move(resolver); }
    // Solo play puts several characters on the one connection.
    void SetSoloPlay(bool solo, int characterCount = DefaultSoloCharacterCount);

    bool HoldSpawning = false;

    // Spawns every missing player of a loaded connection; what it spawned.
    int RunSpawnPass();
    // Server only: an ownerless pooled instance at the pose; null without a
    // template or manager, or before the server starts.
    Platform::Netcode::NetworkObject* SpawnReplayGhost(const Platform::Engine::Vector3& position,
                                                       const Platform::Engine::Quaternion& rotation);

    std::vector<Platform::Netcode::NetworkObject*> PlayersOf(int clientId) const;
    // The slot of each player spawned for the connection.
    std::vector<int> SlotsOf(int clientId) const;

    void Update() override;
    void OnDestroy() override;

private:
    struct Spawned {
        Platform::Netcode::NetworkObject* Player = nullptr;
        int Slot = 0;
    };

    void Unsubscribe();
    void Forget(int clientId);
    std::set<int> TakenSlots() const;
    bool IsLoaded(const Platform::Netcode::NetworkConnection& connection) const;
    Platform::Netcode::NetworkObject* SpawnAt(int slot, Platform::Netcode::NetworkConnection* owner);

    // The manager may go first (it often sits on the same object).
    Platform::Engine::Handle<Platform::Netcode::NetworkManager> _manager;
    std::uint64_t _loadedSubscription = 0;
    std::uint64_t _remoteSubscription = 0;
    std::string _playerTemplate;
    std::vector<Platform::Engine::Handle<Platform::Engine::Transform>> _points;
    LoadedPredicate _loaded;
    JoinOrderResolver _joinOrder;
    bool _solo = false;
    int _soloCharacters = DefaultSoloCharacterCount;
    std::set<int> _sceneLoaded;
    std::map<int, std::vector<Spawned>> _players;
    std::vector<Platform::Netcode::NetworkObject*> _ghosts;
    double _sincePass = 0.0;
};

}  // namespace Hobnook::Net::Session
