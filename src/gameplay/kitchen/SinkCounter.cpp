/*
 * Runs a sink's stock of clean and dirty plates on the server. An interaction hands out a clean
 * plate if it can and otherwise tries to start a wash, which ServerTick then advances until no
 * dirty plates remain. The tick also recounts the dirty plates against those in the world and in
 * other sinks. Starting and stopping a wash is announced to observers, and OnWashJuice turns a
 * washer id and a flag into the cue and the animation.
 */
#include "gameplay/kitchen/SinkCounter.h"

#include <algorithm>

#include "gameplay/kitchen/BalanceConfig.h"
#include "gameplay/kitchen/KitchenFeelHooks.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/KitchenPlayer.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Gameplay::Kitchen {

int SinkCounter::MaxPlates() const {
    return config != nullptr ? config->sinkMaxPlate : DefaultMaxPlates;
}

float SinkCounter::WashSeconds() const {
    return config != nullptr ? config->sinkWashTime : DefaultWashSeconds;
}

// With a manager, the stock of all sinks is reseeded together, since they share one supply;
// without one, this sink seeds itself as the primary.
void SinkCounter::OnStartServer() {
    CounterBase::OnStartServer();
    itemType = std::string(PlateItemType);
    if (KitchenObjectManager* manager = KitchenManager()) {
        manager->ServerReseedAllSinkPlateStock();
    } else {
        ServerApplySharedPlateSeed(true);
    }
}

// A wash in progress is ended here so that observers do not keep the washer's animation running; a
// negative id means there is no washer to name.
void SinkCounter::OnStopServer() {
    if (IsWashing.Value()) {
        IsWashing.Set(false);
        WashProgress01.Set(0.0f);
        if (_lastWasherNetworkObjectId >= 0) {
            WashJuiceObserversRpc.Send(_lastWasherNetworkObjectId, false);
        }
    }
    CounterBase::OnStopServer();
}

// Covers a counter destroyed in mid-wash, when no stop message may follow. Setting the id to -1
// makes a repeated call do nothing.
void SinkCounter::OnDestroy() {
    if (_clientWasherNetworkObjectId >= 0) {
        KitchenFeelHooks::Current().SetWashPlayerAnim(_clientWasherNetworkObjectId, false);
        _clientWasherNetworkObjectId = -1;
    }
}

void SinkCounter::ServerApplySharedPlateSeed(bool isPrimary) {
    if (!GuardServer("ServerApplySharedPlateSeed")) {
        return;
    }
    const KitchenGameplayMath::PlateCounts stock =
        KitchenGameplayMath::InitialStockForSink(isPrimary, MaxPlates(), debugInitialDirty);
    CleanPlates.Set(stock.Clean);
    DirtyPlates.Set(stock.Dirty);
}

// Hands over the plate but leaves the counts alone; ServerInteract updates them after a true
// result. An empty hand gets a spawned plate, while a held item must accept the plate as an
// ingredient or the take fails.
bool SinkCounter::TryTakeCleanPlate(KitchenPlayer* player) {
    if (!GuardServer("TryTakeCleanPlate")) {
        return false;
    }
    KitchenObjectManager* manager = KitchenManager();
    if (manager == nullptr || player == nullptr) {
        return false;
    }
    if (!manager->HasHeld(player)) {
        return SpawnItem(player) != nullptr;
    }
    if (!manager->TryAddIngredientToHeld(player, std::string(PlateItemType))) {
        return false;
    }
    BroadcastPlateDispense(*player);
    return true;
}

void SinkCounter::ServerInteract(KitchenPlayer* player) {
    KitchenObjectManager* manager = BeginServerInteract(player);
    if (manager == nullptr) {
        return;
    }
    const bool handOccupied = manager->HasHeld(player);
    const bool mayTake = handOccupied ? KitchenGameplayMath::CanOfferPlateToHeld(CleanPlates.Value(), true)
                                      : KitchenGameplayMath::CanTakeCleanPlateEmptyHand(CleanPlates.Value(), false,
                                                                                        false);
    // A failed take falls through to the wash below, so a player whose held item refuses the plate
    // can still start washing. After a success, the world and other sinks are counted only once
    // the plate has been handed out.
    if (mayTake && TryTakeCleanPlate(player)) {
        const KitchenGameplayMath::PlateCounts counts = KitchenGameplayMath::AfterTakeCleanPlate(
            MaxPlates(), CleanPlates.Value(), manager->CountPlatesInWorld(), manager->CountOtherSinksPlateStock(this));
        CleanPlates.Set(counts.Clean);
        DirtyPlates.Set(counts.Dirty);
        return;
    }
    if (!KitchenGameplayMath::CanStartWash(IsWashing.Value(), DirtyPlates.Value())) {
        return;
    }
    IsWashing.Set(true);
    // StopWashing leaves the elapsed time as it was, so a new wash must clear it or it would start
    // partly done.
    _washElapsed = 0.0f;
    WashProgress01.Set(0.0f);
    _lastWasherNetworkObjectId = player->ObjectId();
    WashJuiceObserversRpc.Send(_lastWasherNetworkObjectId, true);
}

void SinkCounter::StopWashing() {
    IsWashing.Set(false);
    WashProgress01.Set(0.0f);
    WashJuiceObserversRpc.Send(_lastWasherNetworkObjectId, false);
}

void SinkCounter::ServerTick(float dt) {
    if (!GuardServer("ServerTick")) {
        return;
    }
    _plateCheckTimer += dt;
    // The recount runs whether or not anyone is washing, and before the wash step, so that step
    // works with the fresh dirty count.
    if (_plateCheckTimer >= RecountSeconds) {
        _plateCheckTimer = 0.0f;
        RefreshDirtyFromWorldPlateCount();
    }
    if (!IsWashing.Value()) {
        return;
    }
    // The recount can take away the last dirty plate in mid-wash; the wash then ends without
    // completing one.
    if (DirtyPlates.Value() < 1) {
        StopWashing();
        return;
    }
    _washElapsed += dt;
    const float washTime = WashSeconds();
    // A wash time of 0 or less skips the division and reports full progress; otherwise 1 second of
    // 4 gives 0.25.
    WashProgress01.Set(washTime > 0.0f ? std::clamp(_washElapsed / washTime, 0.0f, 1.0f) : 1.0f);
    if (_washElapsed < washTime) {
        return;
    }
    const KitchenGameplayMath::PlateCounts counts =
        KitchenGameplayMath::AfterWashComplete(MaxPlates(), CleanPlates.Value(), DirtyPlates.Value());
    CleanPlates.Set(counts.Clean);
    DirtyPlates.Set(counts.Dirty);
    // Time beyond the wash time is dropped, so a long tick completes one round at most. While
    // dirty plates remain the washing flag stays set, and the next round starts without another
    // interaction.
    _washElapsed = 0.0f;
    WashProgress01.Set(0.0f);
    Telemetry::AnalyticsEvents::TrackPlateWashed(_lastWasherNetworkObjectId, DirtyPlates.Value(), CleanPlates.Value());
    if (DirtyPlates.Value() <= 0) {
        StopWashing();
    }
}

// Without a config there is no recount, although MaxPlates has a default for that case.
void SinkCounter::RefreshDirtyFromWorldPlateCount() {
    if (!GuardServer("RefreshDirtyFromWorldPlateCount") || config == nullptr) {
        return;
    }
    KitchenObjectManager* manager = KitchenManager();
    if (manager == nullptr) {
        return;
    }
    const int target = KitchenGameplayMath::ComputeDirtyPlateTarget(
        config->sinkMaxPlate, manager->CountPlatesInWorld(), CleanPlates.Value(),
        manager->CountOtherSinksPlateStock(this));
    if (target != DirtyPlates.Value()) {
        DirtyPlates.Set(target);
    }
}

// Storing -1 on a stop leaves OnDestroy nothing to end. The stop itself uses the id passed in, and
// the cue plays only on a start.
void SinkCounter::OnWashJuice(std::int32_t washer, bool active) {
    _clientWasherNetworkObjectId = active ? washer : -1;
    KitchenFeelHooks& feel = KitchenFeelHooks::Current();
    if (active) {
        feel.PlayCue(KitchenCue::Wash);
    }
    feel.SetWashPlayerAnim(washer, active);
}

}  // namespace Hobnook::Gameplay::Kitchen
