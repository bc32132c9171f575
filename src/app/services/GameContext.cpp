/*
 * Holds the state the services share and creates the network peers over it.
 */
#include "app/services/GameContext.h"

#include <utility>

#include "app/GamePeer.h"
#include "app/services/ScreenWiring.h"
#include "backend/LambdaAPI.h"
#include "gameplay/match/KitchenData.h"
#include "platform/netcode/InMemoryNetwork.h"
#include "platform/physics/PhysicsWorld.h"

namespace Hobnook::App {

GameContext::GameContext(Platform::Engine::Runtime& runtime, GameSettings settings)
    : runtime(runtime), settings(std::move(settings)) {}

GameContext::~GameContext() = default;

// The name must match exactly; a misspelled port counts as bound.
bool GameContext::LeaveUnbound(const std::string& port) const {
    return settings.unboundPortsForTesting.count(port) != 0;
}

// The network, kitchen and audio devices must be set first. The returned reference survives later
// additions, because the vector moves only the owning pointers.
GamePeer& GameContext::AddPeer(const std::string& name) {
    peers.push_back(std::make_unique<GamePeer>(name, loopback, *kitchen, *audioDevices));
    return *peers.back();
}

// Non-owning pointers in the order the peers were added, so the main peer comes first.
std::vector<GamePeer*> GameContext::Peers() const {
    std::vector<GamePeer*> all;
    for (const std::unique_ptr<GamePeer>& peer : peers) {
        all.push_back(peer.get());
    }
    return all;
}

}  // namespace Hobnook::App
