#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/match/MatchAssembly.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Netcode {
class NetworkManager;
}
namespace Hobnook::Net::Session {
class PlayerSpawnService;
class SessionOrchestrator;
}

namespace Hobnook::Core {

// The match of a level scene on each peer of this process: the kitchen the
// match assembly built for the peer and, once the peer's server runs, its
// player spawner, configured by the peer's orchestrator. The spawner sits on
// the peer's persistent network object, so it goes when the level scene
// does: the next match starts with a fresh one.
class LevelMatchHost : public Platform::Engine::Component {
public:
    struct PeerMatch {
        Platform::Engine::Handle<Platform::Netcode::NetworkManager> network;
        Net::Session::SessionOrchestrator* orchestrator = nullptr;
        Gameplay::Match::LevelKitchen kitchen;
        // The spawner this scene gave the peer (it may be destroyed with its network object first).
        Platform::Engine::Handle<Net::Session::PlayerSpawnService> spawner;
        std::uint64_t serverStateSubscription = 0;
    };

    void Add(Platform::Netcode::NetworkManager& network, Net::Session::SessionOrchestrator* orchestrator,
             Gameplay::Match::LevelKitchen kitchen);
    const std::vector<PeerMatch>& Peers() const { return _peers; }
    // The kitchen built on that network, or none.
    const Gameplay::Match::LevelKitchen* KitchenOn(const Platform::Netcode::NetworkManager& network) const;

    // Gives each peer whose server started its spawner (the scene may load
    // before the networking starts). Also run the moment a peer's server
    // starts, so that whatever runs next in that frame (a user map's build
    // handing out its spawn points) finds the spawner.
    void EnsureSpawners();

    ~LevelMatchHost() override;

    void Update() override;
    void OnDestroy() override;

private:
    void UnsubscribeServerStates();
    void InstallSpawner(PeerMatch& peer);

    std::vector<PeerMatch> _peers;
};

}  // namespace Hobnook::Core
