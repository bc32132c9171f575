/*
 * Hands a held dish to the installed order board and tells the players and analytics how it went.
 * Each attempt is reported before the board decides; an accepted dish is then despawned, and a
 * refused one triggers the reject effect on the clients. The join order comes from the player when
 * set, otherwise from a resolver shared by all windows.
 */
#include "gameplay/kitchen/DeliverCounter.h"

#include <string>

#include "gameplay/kitchen/IDeliveryOrderBoard.h"
#include "gameplay/kitchen/KitchenFeelHooks.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/KitchenPlayer.h"
#include "platform/engine/Transform.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

// A function-local static is built on first use, so installing a resolver does not depend on the
// order in which static objects are initialised.
DeliverCounter::JoinOrderResolver& InstalledResolver() {
    static DeliverCounter::JoinOrderResolver resolver;
    return resolver;
}

}  // namespace

void DeliverCounter::Awake() {
    CounterBase::Awake();
    KitchenFeelHooks::Current().SetBeltScrollSpeed(GetGameObject(), BeltScrollSpeed);
}

void DeliverCounter::SetJoinOrderResolver(JoinOrderResolver resolver) {
    InstalledResolver() = std::move(resolver);
}

bool DeliverCounter::HasJoinOrderResolver() {
    return static_cast<bool>(InstalledResolver());
}

int DeliverCounter::ResolveJoinOrder(const KitchenPlayer* player) {
    // An empty std::function throws when called, so a missing resolver must be caught here along
    // with a null or ownerless player.
    if (player == nullptr || !player->Owner().IsValid() || !InstalledResolver()) {
        return -1;
    }
    return InstalledResolver()(*player);
}

bool DeliverCounter::OrderHadMatchingOutput(std::string_view itemType) {
    const IDeliveryOrderBoard* board = IDeliveryOrderBoard::Current();
    return board != nullptr && !itemType.empty() && board->HasOrderWithOutput(itemType);
}

// Any value other than Red is reported as blue.
std::string_view DeliverCounter::TeamName(TeamType value) {
    return value == TeamType::Red ? "red" : "blue";
}

void DeliverCounter::ServerInteract(KitchenPlayer* player) {
    KitchenObjectManager* manager = BeginServerInteract(player);
    if (manager == nullptr) {
        return;
    }
    KitchenObject* dish = manager->GetHeld(player);
    if (dish == nullptr || dish->ObjectType.Value().empty()) {
        return;
    }
    // Copied before the board handles the dish, because the type is needed again after a refusal.
    const std::string dishType = dish->ObjectType.Value();
    IDeliveryOrderBoard* board = IDeliveryOrderBoard::Current();
    // Counted before the request, so an order that this dish fulfils is still included.
    const int pending = board != nullptr ? board->PendingOrderCount() : 0;
    Telemetry::AnalyticsEvents::TrackDeliveryAttempted(dish->ObjectId(), TeamName(team), pending);

    // Zero is a valid join order; only a negative value falls back to the resolver.
    const int joinOrder = player->joinOrder >= 0 ? player->joinOrder : ResolveJoinOrder(player);
    if (board != nullptr && board->RequestDelivery(dish, team, player->ObjectId(), joinOrder)) {
        manager->DespawnObject(dish, true);
        return;
    }
    // The board has had the dish in the meantime, so it is looked up again. If it has left the
    // hands or is being destroyed, the effect plays at the window's holder point instead.
    const bool dishThere = manager->GetHeld(player) == dish && !dish->IsDestroying();
    DeliveryRejectJuiceObserversRpc.Send(dishThere ? dish->GetTransform().Position() : HolderPoint().Position());
    if (board != nullptr && OrderHadMatchingOutput(dishType)) {
        // The order stream has already said why the dish fell short.
        return;
    }
    Telemetry::AnalyticsEvents::TrackDeliveryRejected(NoMatchingOrderReason, std::string_view(), TeamName(team));
}

void DeliverCounter::OnDeliveryRejectJuice(const Vector3& position) {
    KitchenFeelHooks::Current().PlayDeliveryReject(position);
}

}  // namespace Hobnook::Gameplay::Kitchen
