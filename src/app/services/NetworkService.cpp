/*
 * Creates the in-memory network and the main peer, then publishes that peer's session and
 * orchestrator through static instances. The port checks cover the two instances, the voice hooks
 * of the peers and the main peer's object templates. Stop works inwards from the users to what
 * they use: scene objects first, then the peers, then the network.
 */
#include "app/services/NetworkService.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/GamePeer.h"
#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "gameplay/match/MatchAssembly.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/SessionOrchestrator.h"
#include "net/transports/eos_p2p/EosPlatformManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/netcode/InMemoryNetwork.h"
#include "platform/netcode/NetworkManager.h"

namespace Hobnook::App {

std::string NetworkService::Start(GameContext& context) {
    context.loopback = std::make_shared<Platform::Netcode::InMemoryNetwork>();
    GamePeer& main = context.AddPeer("Main");
    // The name passed to LeaveUnbound is the same string DeclarePorts requires, so a port renamed
    // in one place has to be renamed in the other.
    if (!context.LeaveUnbound("ProductLobbySession.Instance")) {
        Net::Session::ProductLobbySession::SetInstance(main.Session());
    }
    if (!context.LeaveUnbound("SessionOrchestrator.Instance")) {
        Net::Session::SessionOrchestrator::SetInstance(&main.Orchestrator());
    }
    return {};
}

void NetworkService::DeclarePorts(PortChecklist& ports, const GameContext& context) const {
    ports.Require("ProductLobbySession.Instance",
                  [] { return Net::Session::ProductLobbySession::Instance() != nullptr; });
    ports.Require("SessionOrchestrator.Instance",
                  [] { return Net::Session::SessionOrchestrator::Instance() != nullptr; });
    // Per peer: the room session's voice, the orchestrator's voice, and the device changes it hears.
    ports.Require("ProductLobbySessionHooks voice", [&context] {
        // all_of is true for an empty list, and a peer without a session passes as well. With one
        // sessionless peer and one whose hooks have a voice the port counts as bound; a single
        // session without a voice fails it.
        return std::all_of(context.peers.begin(), context.peers.end(),
                           [](const std::unique_ptr<GamePeer>& peer) {
                               const Net::Session::ProductLobbySession* session = peer->Session();
                               return session == nullptr || session->Hooks().Voice != nullptr;
                           });
    });
    ports.Require("SessionOrchestrator voice", [&context] {
        return std::all_of(
            context.peers.begin(), context.peers.end(), [](const std::unique_ptr<GamePeer>& peer) {
                // The orchestrator comes back by reference, so there is no null case to let
                // through as there is for the session: both conditions have to hold for each peer.
                return peer->Orchestrator().Voice() != nullptr && peer->HearsAudioDeviceChanges();
            });
    });
    ports.Require("network templates", [&context] {
        const Platform::Netcode::NetworkManager& network = context.MainPeer().Network();
        return network.HasTemplate(Gameplay::Match::MatchAssembly::PlayerTemplate) &&
               network.HasTemplate(Gameplay::Match::MatchAssembly::ItemTemplate) &&
               network.HasTemplate("Counters/Base");
    });
}

void NetworkService::Stop(GameContext& context) {
    // The scene's networked objects (a level's kitchen, its players) keep
    // their network manager: they go before the managers do.
    if (Platform::Engine::Scene* scene = context.runtime.ActiveScene()) {
        // A copy of the root list, so destroying a root inside the loop cannot disturb the
        // sequence being walked.
        const std::vector<Platform::Engine::GameObject*> roots = scene->RootObjects();
        for (Platform::Engine::GameObject* root : roots) {
            // Roots carrying one of the two managers are passed over, so they are still standing
            // when the peers are removed below.
            if (root->GetComponent<Platform::Netcode::NetworkManager>() == nullptr &&
                root->GetComponent<Net::Transports::EosPlatformManager>() == nullptr) {
                Platform::Engine::Object::DestroyImmediate(root);
            }
        }
    }
    // Removing from the back fixes the order: the last peer added goes first. Peers added as A, B,
    // C are destroyed as C, B, A, an order that clearing the vector would not promise.
    while (!context.peers.empty()) {
        context.peers.pop_back();
    }
    context.loopback.reset();
}

}  // namespace Hobnook::App
