/*
 * Gives gameplay code its answers about the session: the match hooks, each player's join order and
 * which emotes are allowed. The answers come from the context's peers, read anew on every call, so
 * peers may come and go after the start. The callbacks refer to the context, which has to outlive
 * them; Stop clears them and then releases the hooks object.
 */
#include "app/services/MatchSessionService.h"

#include <memory>
#include <optional>

#include "app/GamePeer.h"
#include "app/PortChecklist.h"
#include "app/SessionMatchHooks.h"
#include "app/services/GameContext.h"
#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/KitchenPlayer.h"
#include "gameplay/kitchen/MatchSessionHooks.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/emotes/EmoteCatalog.h"
#include "platform/netcode/NetworkManager.h"

namespace Hobnook::App {

MatchSessionService::MatchSessionService() = default;
MatchSessionService::~MatchSessionService() = default;

std::string MatchSessionService::Start(GameContext& context) {
    _sessionHooks = std::make_unique<SessionMatchHooks>([&context] { return context.Peers(); });
    if (!context.LeaveUnbound("MatchSessionHooks")) {
        Gameplay::Kitchen::MatchSessionHooks::Install(_sessionHooks.get());
    }
    if (!context.LeaveUnbound("DeliverCounter join order")) {
        Gameplay::Kitchen::DeliverCounter::SetJoinOrderResolver(
            [&context](const Gameplay::Kitchen::KitchenPlayer& player) {
                // Join order is answered only for a player initialized on the server; any other
                // gets -1.
                if (!player.IsServerInitialized()) {
                    return -1;
                }
                for (GamePeer* peer : context.Peers()) {
                    // The peer is matched by the address of its network manager, so with several
                    // peers in the process a player is looked up only in its own session.
                    if (&peer->Network() == player.Manager()) {
                        // A connection the peer has no order for also gives -1, so callers see one
                        // value for every kind of unknown.
                        return peer->JoinOrderOf(player.Owner()).value_or(-1);
                    }
                }
                return -1;
            });
    }
    if (!context.LeaveUnbound("PlayerController join order")) {
        Gameplay::Player::PlayerController::SetJoinOrderResolver(
            [&context](const Platform::Netcode::NetworkConnection& owner) -> std::optional<int> {
                for (GamePeer* peer : context.Peers()) {
                    // Here the peer is found by connection, and the first owner's answer is final
                    // even when it is empty. Unknown is an empty optional, not -1 as for the
                    // deliver counter.
                    if (peer->OwnsConnection(owner)) {
                        return peer->JoinOrderOf(owner);
                    }
                }
                return std::nullopt;
            });
    }
    if (!context.LeaveUnbound("PlayerController emote validator")) {
        // The server plays only the emotes the catalog knows.
        Gameplay::Player::PlayerController::SetEmoteValidator(&Gameplay::Emotes::EmoteCatalog::IsValid);
    }
    return {};
}

void MatchSessionService::DeclarePorts(PortChecklist& ports, const GameContext&) const {
    // Passes only if the installed hooks are this service's own object.
    ports.Require("MatchSessionHooks",
                  [this] { return &Gameplay::Kitchen::MatchSessionHooks::Current() == _sessionHooks.get(); });
    ports.Require("DeliverCounter join order",
                  [] { return Gameplay::Kitchen::DeliverCounter::HasJoinOrderResolver(); });
    ports.Require("PlayerController join order",
                  [] { return Gameplay::Player::PlayerController::HasJoinOrderResolver(); });
    ports.Require("PlayerController emote validator",
                  [] { return Gameplay::Player::PlayerController::HasEmoteValidator(); });
}

void MatchSessionService::Stop(GameContext&) {
    // Hooks that another owner has installed since are left alone.
    if (&Gameplay::Kitchen::MatchSessionHooks::Current() == _sessionHooks.get()) {
        Gameplay::Kitchen::MatchSessionHooks::Install(nullptr);
    }
    Gameplay::Kitchen::DeliverCounter::SetJoinOrderResolver({});
    Gameplay::Player::PlayerController::SetJoinOrderResolver({});
    Gameplay::Player::PlayerController::SetEmoteValidator({});
    // Safe to release only after the check above has taken the object out of the static hook.
    _sessionHooks.reset();
}

}  // namespace Hobnook::App
