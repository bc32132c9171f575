/*
 * Answers the match's questions by forwarding them to whichever peer is picked at the moment of
 * the call, or to process-wide services for match exit, play mode, custom maps and taught recipes.
 * Nothing is cached here, so an answer can change between calls as peers start or stop their
 * servers. Lobby questions first check that the picked peer has a session in a lobby, and fall
 * back to an empty, zero or absent value when it does not.
 */
#include "app/SessionMatchHooks.h"

#include "app/GamePeer.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/tutorial/RecipeIntroProducibility.h"
#include "net/session/AuthenticatedLobbyRoster.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "net/session/MatchBarrierExitCoordinator.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/SessionOrchestrator.h"
#include "platform/async/DetachedTask.h"
#include "platform/netcode/NetworkManager.h"
#include "save/TaughtRecipeStore.h"

namespace Hobnook::App {

// Takes the first peer whose server is started. With none started the first in the list answers,
// so a pure client still gets its own session; with no list or an empty one the result is null,
// which callers must check.
GamePeer* SessionMatchHooks::Answering() const {
    const std::vector<GamePeer*> peers = _peers ? _peers() : std::vector<GamePeer*>{};
    for (GamePeer* peer : peers) {
        if (peer->Network().IsServerStarted()) {
            return peer;
        }
    }
    return peers.empty() ? nullptr : peers.front();
}

bool SessionMatchHooks::IsInLobby() const {
    GamePeer* peer = Answering();
    return peer != nullptr && peer->Session() != nullptr && peer->Session()->IsInLobby();
}

std::string SessionMatchHooks::LobbyId() const {
    // The peer and session pointers are used unchecked here because IsInLobby has just found both
    // non-null through the same lookup. Keep that check first.
    return IsInLobby() ? Answering()->Session()->LobbyId() : std::string();
}

int SessionMatchHooks::CurrentMatchEpoch() const {
    return IsInLobby() ? Answering()->Session()->CurrentMatchEpoch() : 0;
}

std::optional<std::vector<std::string>> SessionMatchHooks::TryPinCommittedMatchRoster() {
    if (!IsInLobby()) {
        return std::nullopt;
    }
    return Answering()->Session()->TryPinCommittedMatchRoster();
}

int SessionMatchHooks::RosterSnapshotVersion() const {
    GamePeer* peer = Answering();
    // Unlike the lobby id and epoch, this needs only a session, not a current lobby; 0 stands for
    // no session.
    return peer != nullptr && peer->Session() != nullptr ? peer->Session()->RosterSnapshotVersion() : 0;
}

std::optional<std::vector<std::string>> SessionMatchHooks::ResolveMemberIds() const {
    if (!IsInLobby()) {
        return std::nullopt;
    }
    return Net::Session::AuthenticatedLobbyRoster::TryResolve(Answering()->Session()->GetMembers(), false);
}

std::optional<std::string> SessionMatchHooks::TryGetClientPuid(int clientId) const {
    GamePeer* peer = Answering();
    return peer != nullptr ? peer->Orchestrator().TryGetClientPuid(clientId) : std::nullopt;
}

bool SessionMatchHooks::HasClientLoadedCurrentMatch(int clientId) const {
    GamePeer* peer = Answering();
    return peer != nullptr && peer->Orchestrator().HasClientLoadedCurrentMatch(clientId);
}

void SessionMatchHooks::ArmMatchExit(const std::string& lobbyId, int epoch) {
    Net::Session::MatchBarrierExitCoordinator::Instance().Arm(lobbyId, epoch);
}

void SessionMatchHooks::RequestMatchExit(const std::string& reason) {
    // The reason is captured by copy, since the detached task may run after the caller's string is
    // gone.
    Platform::Async::DetachedTask::Start("match exit", [reason] {
        return Net::Session::MatchBarrierExitCoordinator::Instance().RequestExitAsync(reason);
    });
}

bool SessionMatchHooks::ResolveIsSingleplay() const {
    return Net::Session::LobbySessionIntent::ResolveIsSingleplay();
}

bool SessionMatchHooks::IsCustomMapContext() const {
    return Gameplay::Maps::MapFlowSession::IsCustomMapContext();
}

bool SessionMatchHooks::HasSourceJson() const {
    return Gameplay::Maps::MapFlowSession::HasSourceJson();
}

bool SessionMatchHooks::RequiresUgcLayoutGate() const {
    return Gameplay::Maps::MapFlowSession::RequiresUgcLayoutGate();
}

bool SessionMatchHooks::IsRecipeTaught(const std::string& dishId) const {
    return Save::TaughtRecipeStore::IsTaught(dishId);
}

bool SessionMatchHooks::MarkRecipeTaught(const std::string& dishId) {
    return Save::TaughtRecipeStore::MarkTaught(dishId);
}

bool SessionMatchHooks::CanProduceIntroDish(const std::string& dishId) const {
    GamePeer* peer = Answering();
    // Without a peer the order service is looked up for a null network, and without a service the
    // check gets null recipes, so CanProduce decides both cases.
    const Gameplay::Kitchen::OrderService* orders =
        Gameplay::Kitchen::OrderService::ForNetwork(peer != nullptr ? &peer->Network() : nullptr);
    return Gameplay::Tutorial::RecipeIntroProducibility::CanProduce(dishId,
                                                                    orders != nullptr ? orders->Recipes() : nullptr);
}

}  // namespace Hobnook::App
