/*
 * Runs the server side of a station: it registers with the object manager, answers a player's
 * interaction and ticks while there is work. The station's item pointer changes only in
 * ServerSetObject and ServerClearObject; an interaction passes the player and the counter to the
 * manager, which is asked to do the pick, place or combine. Both setters wake the frame callback,
 * and Update puts it to sleep again after a tick that leaves nothing to do. A pure client takes
 * over the container id through SyncedContainerId.
 */
#include "gameplay/kitchen/CounterBase.h"

#include <string>

#include "gameplay/kitchen/BalanceConfig.h"
#include "gameplay/kitchen/KitchenFeelHooks.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/KitchenPlayer.h"
#include "gameplay/kitchen/KitchenReplayHooks.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Gameplay::Kitchen {

Platform::Engine::Transform& CounterBase::HolderPoint() const {
    return holderPoint != nullptr ? *holderPoint : GetTransform();
}

KitchenObjectManager* CounterBase::KitchenManager() const {
    return KitchenObjectManager::ForNetwork(Manager());
}

const BalanceConfig& CounterBase::Tuning() const {
    return BalanceConfig::OrDefaults(config);
}

bool CounterBase::GuardServer(const char* operation) const {
    if (IsServerInitialized()) {
        return true;
    }
    WarnServerNotActive(TypeName() + "." + operation);
    return false;
}

bool CounterBase::PlayerInReach(const KitchenPlayer& player) const {
    const float reach = Tuning().pickupMaxDistance;
    // Squared lengths are compared, which spares a square root, and the edge counts as in reach.
    // With a reach of 6, a distance of 6.0 gives 36 <= 36 and passes, while 6.01 gives about 36.12
    // and is refused.
    return (player.PlayerPosition() - HolderPoint().Position()).SqrMagnitude() <= reach * reach;
}

KitchenObjectManager* CounterBase::BeginServerInteract(const KitchenPlayer* player) const {
    if (!GuardServer("ServerInteract")) {
        return nullptr;
    }
    KitchenObjectManager* manager = KitchenManager();
    if (manager == nullptr || player == nullptr || !PlayerInReach(*player)) {
        return nullptr;
    }
    return manager;
}

void CounterBase::ServerSetObject(KitchenObject* item) {
    if (!GuardServer("ServerSetObject")) {
        return;
    }
    _current = item;
    // A new item may bring work, and Update may have put the station to sleep while it was empty.
    WakeServerTick();
}

void CounterBase::ServerClearObject() {
    if (!GuardServer("ServerClearObject")) {
        return;
    }
    _current = nullptr;
    WakeServerTick();
}

KitchenObject* CounterBase::ReplaceCurrentObject(const std::string& newType) {
    if (!GuardServer("ReplaceCurrentObject")) {
        return nullptr;
    }
    KitchenObjectManager* manager = KitchenManager();
    return manager != nullptr ? manager->ReplaceOnCounter(this, newType, {}) : nullptr;
}

void CounterBase::ServerInteract(KitchenPlayer* player) {
    KitchenObjectManager* manager = BeginServerInteract(player);
    if (manager == nullptr) {
        return;
    }
    // Empty hands pick up, a held item goes onto an empty station that accepts it, and two items
    // are combined. Empty hands at an empty station, or an item the station refuses, end without
    // effect.
    KitchenObject* held = manager->GetHeld(player);
    if (HasObject() && held == nullptr) {
        manager->PickFromCounter(player, this);
        return;
    }
    if (!HasObject() && held != nullptr && CanAcceptPlacement(*held)) {
        manager->PlaceHeldOnCounter(player, this);
        return;
    }
    if (!HasObject() || held == nullptr) {
        return;
    }
    // Both types are read before the attempt, so a failed combine is reported with the items as
    // they were when the player interacted.
    const std::string heldType = held->ObjectType.Value();
    const std::string stationType = CurrentObject()->ObjectType.Value();
    if (!manager->CombineOntoCounter(player, this)) {
        Telemetry::AnalyticsEvents::TrackCombineFailed(heldType, stationType, player->PlayerObjectId());
    }
}

void CounterBase::ServerChop(KitchenPlayer* player) {
    (void)player;
    GuardServer("ServerChop");
}

void CounterBase::OnObjectPlaced(KitchenObject& item) {
    (void)item;
    GuardServer("OnObjectPlaced");
}

void CounterBase::ServerTick(float dt) {
    (void)dt;
    GuardServer("ServerTick");
}

void CounterBase::Awake() {
    KitchenFeelHooks::Current().EnsureCounterOutline(GetGameObject());
}

void CounterBase::SetOutline(bool on) {
    _outlineShown = on;
    KitchenFeelHooks::Current().ShowCounterHighlight(GetGameObject(), on);
}

CounterBase::CounterBase() {
    SyncedContainerId.OnChange.Subscribe(
        [this](const std::int32_t&, const std::int32_t& next, bool asServer) {
            // A host's own counter already holds the id; only a pure client copies it.
            if (!asServer && !IsServerInitialized() && next >= 0) {
                containerId = next;
            }
        });
}

void CounterBase::OnStartServer() {
    if (KitchenObjectManager* manager = KitchenManager()) {
        manager->RegisterContainer(this);
    }
    // Published after registration, because the registry may replace a negative containerId; set
    // earlier, the synced value would still be -1.
    SyncedContainerId.Set(containerId);
    WakeServerTick();
}

void CounterBase::OnStopServer() {
    if (KitchenObjectManager* manager = KitchenManager()) {
        manager->UnregisterContainer(this);
    }
}

void CounterBase::WakeServerTick() {
    WakeFrameCallbacks(CallsUpdate);
}

void CounterBase::Update() {
    if (!IsServerInitialized()) {
        // Only the server ticks a station; OnStartServer wakes it on a peer that becomes one.
        SleepFrameCallbacks(CallsUpdate);
        return;
    }
    if (KitchenReplayHooks::Current().IsPlayback() && !RunsLocalTickInReplay()) {
        // Leaves without sleeping, so a station held still by a playback ticks again once the
        // playback ends.
        return;
    }
    ServerTick(Platform::Engine::Time::DeltaTime());
    // Asked after the tick: work that ended in it lets the station sleep at once, and work that
    // began in it keeps the station awake.
    if (!NeedsServerTick()) {
        SleepFrameCallbacks(CallsUpdate);
    }
}

}  // namespace Hobnook::Gameplay::Kitchen
