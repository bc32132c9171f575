#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/kitchen/CounterBase.h"

namespace Hobnook::Gameplay::Kitchen {

// One segment of a conveyor belt. On the server it moves its item towards
// the next segment's holder point at the belt speed; the next segment takes
// the item over once it has come close, and the last segment pushes it onto
// the station it feeds (placing it, or combining it with the station's
// item). The link is the next counter's container id, or found behind the
// segment. Clients see items move through their published rest poses.
class ConveyerCounter : public CounterBase {
public:
    static constexpr float RestPublishInterval = 0.25f;
    static constexpr float RelinkInterval = 0.5f;
    static constexpr int MissingLinkWarnAttempts = 20;
    static constexpr float DefaultSpeed = 1.3f;
    static constexpr float DefaultHandoffCooldown = 0.5f;
    static constexpr float ArrivedDistanceSq = 1e-6f;
    // How fast the belt surface under a segment scrolls.
    static constexpr float BeltScrollSpeed = 0.5f;

    int nextCounterId = -1;

    void RegisterUpstream(ConveyerCounter* upstream);
    void UnregisterUpstream(ConveyerCounter* upstream);
    ConveyerCounter* NextBelt() const { return _nextBelt.Get(); }
    CounterBase* NextStation() const { return _nextStation.Get(); }
    bool LinkResolved() const { return _linkResolved; }

    void Awake() override;
    void ServerTick(float dt) override;
    // The belt keeps its timers and the item it carries moving.
    bool NeedsServerTick() const override { return true; }
    void OnStopServer() override;
    KitchenGameplayMath::ThrowCounterKind ThrowKind() const override {
        return KitchenGameplayMath::ThrowCounterKind::Conveyer;
    }

private:
    float Speed() const;
    float HandoffCooldown() const;
    void ResolveLink();
    CounterBase* FindAutoLinkTarget();
    void ProcessPendingPull();
    bool UpstreamHasPending(const ConveyerCounter& upstream) const;
    void MoveItem(float dt);
    void TryPushToStation(KitchenObject& item);

    Platform::Engine::Handle<ConveyerCounter> _nextBelt;
    Platform::Engine::Handle<CounterBase> _nextStation;
    bool _linkResolved = false;
    float _relinkTimer = 0.0f;
    int _failedResolves = 0;
    bool _missingLinkWarned = false;
    std::vector<Platform::Engine::Handle<ConveyerCounter>> _pending;
    int _pendingIndex = 0;
    std::int32_t _lastPushObjectId = -1;
    float _pushCooldown = 0.0f;
    float _restPublishTimer = 0.0f;
};

}  // namespace Hobnook::Gameplay::Kitchen
