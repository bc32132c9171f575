/*
 * Removes items on the server and plays the effect on the observers. A player's interaction and a
 * placed item both end in Trash, which despawns the item, broadcasts its position and records the
 * event. The broadcast then runs OnTrashJuice, which needs only that position and not the item.
 */
#include "gameplay/kitchen/TrashCounter.h"

#include "gameplay/kitchen/KitchenFeelHooks.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/KitchenPlayer.h"
#include "platform/engine/Transform.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

constexpr int TrashBurstCount = 8;
constexpr float TrashBurstLift = 0.3f;
constexpr float TrashBurstLifetime = 0.4f;
constexpr float TrashBurstSpeed = 1.5f;

}  // namespace

void TrashCounter::ServerInteract(KitchenPlayer* player) {
    KitchenObjectManager* manager = BeginServerInteract(player);
    if (manager == nullptr) {
        return;
    }
    KitchenObject* held = manager->GetHeld(player);
    if (held == nullptr) {
        return;
    }
    Trash(held, held->GetTransform().Position(), player->PlayerObjectId());
}

// No player is known for an item that arrives this way, so the event gets 0 as its actor.
void TrashCounter::OnObjectPlaced(KitchenObject& item) {
    Trash(&item, item.GetTransform().Position(), 0);
}

void TrashCounter::Trash(KitchenObject* item, const Vector3& position, int actorPeerId) {
    KitchenObjectManager* manager = KitchenManager();
    if (manager == nullptr || item == nullptr) {
        return;
    }
    // The type is read while the item still exists, because the event needs it after the despawn.
    const std::string type = item->ObjectType.Value();
    manager->DespawnObject(item, true);
    TrashJuiceObserversRpc.Send(position);
    Telemetry::AnalyticsEvents::TrackItemTrashed(type, actorPeerId, 0);
}

void TrashCounter::OnTrashJuice(const Vector3& position) {
    KitchenFeelHooks& feel = KitchenFeelHooks::Current();
    feel.PlayCueAt(KitchenCue::Trash, position);
    feel.SpawnBurst(TrashBurstCount, position + Vector3(0.0f, TrashBurstLift, 0.0f), TrashBurstLifetime,
                    TrashBurstSpeed);
}

}  // namespace Hobnook::Gameplay::Kitchen
