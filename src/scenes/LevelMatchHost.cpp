/*
 * Keeps one record per network peer and gives each peer with a running server a player spawner.
 * Add stores the kitchen and subscribes to the server's state; that event and the per-frame Update
 * both lead to EnsureSpawners, which installs a spawner only where the record's handle is empty.
 * OnDestroy takes this down in order: subscriptions, spawners, then the records.
 */
#include "scenes/LevelMatchHost.h"

#include "net/session/PlayerSpawnService.h"
#include "net/session/SessionOrchestrator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetworkManager.h"

namespace Hobnook::Core {

using Net::Session::PlayerSpawnService;

void LevelMatchHost::Add(Platform::Netcode::NetworkManager& network, Net::Session::SessionOrchestrator* orchestrator,
                         Gameplay::Match::LevelKitchen kitchen) {
    PeerMatch peer;
    peer.network = &network;
    peer.orchestrator = orchestrator;
    peer.kitchen = std::move(kitchen);
    _peers.push_back(std::move(peer));
    // The callback below captures the host and not this reference, since a later Add can
    // reallocate the vector and leave the reference dangling.
    PeerMatch& added = _peers.back();
    added.spawner = added.kitchen.spawner;
    added.serverStateSubscription =
        network.OnServerConnectionState.Subscribe([this](Platform::Netcode::LocalConnectionState state) {
            if (state == Platform::Netcode::LocalConnectionState::Started) {
                EnsureSpawners();
            }
        });
    // A kitchen that arrives with a spawner is configured here, because EnsureSpawners passes over
    // a peer whose handle is set.
    if (added.kitchen.spawner != nullptr && added.orchestrator != nullptr) {
        added.orchestrator->ConfigureSpawning(*added.kitchen.spawner, PlayerSpawnService::DefaultSoloCharacterCount);
    }
}

// Matches by address. The result points into the peer list, so a later Add or OnDestroy can
// invalidate it.
const Gameplay::Match::LevelKitchen* LevelMatchHost::KitchenOn(const Platform::Netcode::NetworkManager& network) const {
    for (const PeerMatch& peer : _peers) {
        if (peer.network.Get() == &network) {
            return &peer.kitchen;
        }
    }
    return nullptr;
}

// The network handle must be live, as EnsureSpawners checks just before the call.
void LevelMatchHost::InstallSpawner(PeerMatch& peer) {
    Platform::Netcode::NetworkManager* network = peer.network.Get();
    PlayerSpawnService* spawner = network->GetGameObject().AddComponent<PlayerSpawnService>();
    spawner->SetManager(network);
    spawner->SetPlayerTemplate(Gameplay::Match::MatchAssembly::PlayerTemplate);
    std::vector<Platform::Engine::Handle<Platform::Engine::Transform>> points;
    for (Platform::Engine::Transform* point : peer.kitchen.spawnPoints) {
        points.emplace_back(point);
    }
    spawner->SetSpawns(points);
    // Both fields are set: callers of KitchenOn read the kitchen's, while EnsureSpawners and
    // OnDestroy test the handle.
    peer.kitchen.spawner = spawner;
    peer.spawner = spawner;
    if (peer.orchestrator != nullptr) {
        peer.orchestrator->ConfigureSpawning(*spawner, PlayerSpawnService::DefaultSoloCharacterCount);
    }
}

void LevelMatchHost::EnsureSpawners() {
    for (PeerMatch& peer : _peers) {
        Platform::Netcode::NetworkManager* network = peer.network.Get();
        if (network != nullptr && network->IsServerStarted() && !peer.spawner) {
            InstallSpawner(peer);
        }
    }
}

void LevelMatchHost::Update() {
    EnsureSpawners();
}

// The callbacks hold a bare pointer to this host, so they must be off the events before it goes.
LevelMatchHost::~LevelMatchHost() { UnsubscribeServerStates(); }

void LevelMatchHost::UnsubscribeServerStates() {
    for (PeerMatch& peer : _peers) {
        Platform::Netcode::NetworkManager* network = peer.network.Get();
        if (network != nullptr && peer.serverStateSubscription != 0) {
            network->OnServerConnectionState.Unsubscribe(peer.serverStateSubscription);
        }
        // Zero means no subscription, so a second pass leaves the event alone.
        peer.serverStateSubscription = 0;
    }
}

void LevelMatchHost::OnDestroy() {
    UnsubscribeServerStates();
    for (PeerMatch& peer : _peers) {
        if (Net::Session::PlayerSpawnService* spawner = peer.spawner.Get()) {
            Platform::Engine::Object::DestroyImmediate(spawner);
        }
        peer.kitchen.spawner = nullptr;
    }
    _peers.clear();
}

}  // namespace Hobnook::Core
