#pragma once

#include <cstdint>

#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "platform/netcode/ObserversRpc.h"
#include "platform/netcode/SyncVar.h"

namespace Hobnook::Gameplay::Kitchen {

// The sink: a crate of plates in a fixed plate economy. The kitchen owns
// sinkMaxPlate plates; the sink hands out clean ones, counts every plate
// that is neither in the kitchen nor in any sink's stock as dirty (recounted
// every second), and once a player starts it washes one dirty plate every
// wash time until none is left. With several sinks only the one with the
// smallest container id starts with plates.
class SinkCounter : public FoodSpawnCounter {
public:
    static constexpr int DefaultMaxPlates = 4;
    static constexpr float DefaultWashSeconds = 3.0f;
    static constexpr float RecountSeconds = 1.0f;

    int debugInitialDirty = 0;

    Platform::Netcode::SyncVar<std::int32_t> DirtyPlates{this};
    Platform::Netcode::SyncVar<std::int32_t> CleanPlates{this};
    Platform::Netcode::SyncVar<bool> IsWashing{this};
    Platform::Netcode::SyncVar<float> WashProgress01{this};

    Platform::Netcode::ObserversRpc<std::int32_t, bool> WashJuiceObserversRpc{
        this, "WashJuiceObserversRpc",
        [this](const std::int32_t& washer, const bool& active) { OnWashJuice(washer, active); }};

    int DebugInitialDirty() const { return debugInitialDirty; }
    int ClientWasherObjectId() const { return _clientWasherNetworkObjectId; }
    bool TryTakeCleanPlate(KitchenPlayer* player);

    bool IsSink() const override { return true; }
    KitchenGameplayMath::PlateCounts SinkPlateStock() const override {
        return {CleanPlates.Value(), DirtyPlates.Value()};
    }
    void ServerApplySharedPlateSeed(bool isPrimary) override;
    void ServerInteract(KitchenPlayer* player) override;
    void ServerTick(float dt) override;
    // The plate recount runs on a timer whatever the sink holds.
    bool NeedsServerTick() const override { return true; }

    void OnStartServer() override;
    void OnStopServer() override;
    void OnDestroy() override;

private:
    int MaxPlates() const;
    float WashSeconds() const;
    void RefreshDirtyFromWorldPlateCount();
    void StopWashing();
    void OnWashJuice(std::int32_t washer, bool active);

    float _washElapsed = 0.0f;
    std::int32_t _lastWasherNetworkObjectId = -1;
    std::int32_t _clientWasherNetworkObjectId = -1;
    float _plateCheckTimer = 0.0f;
};

}  // namespace Hobnook::Gameplay::Kitchen
