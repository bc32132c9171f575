#pragma once

#include <string>
#include <vector>

#include "gameplay/kitchen/MovingPlatformMotion.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector3.h"

namespace Platform::Netcode {
class NetworkManager;
}

namespace Hobnook::Gameplay::Kitchen {

class CounterBase;
class KitchenObject;

// A platform that travels back and forth between two points, waiting at
// each end. Not networked: every peer moves its own copy from the time
// since the match's epoch on the network tick clock, so all copies agree.
// Counters among its children ride along; on the server it also keeps the
// items on those counters at their holder points, drags loose items lying
// on it, and publishes their rest poses every 0.25 s so clients follow.
class MovingPlatform : public Platform::Engine::Component {
public:
    using Vector3 = Platform::Engine::Vector3;

    static constexpr float RestPublishInterval = 0.25f;

    // The peer whose tick clock and round controller the platform follows;
    // the first network manager when not set.
    Platform::Netcode::NetworkManager* network = nullptr;

    const std::string& PlatformId() const { return _platformId; }
    const Vector3& AuthoredRootPosition() const { return _authoredRootPosition; }
    const Vector3& FromPosition() const { return _fromPosition; }
    const Vector3& ToPosition() const { return _toPosition; }
    float Speed() const { return _speed; }
    float DelayAfterReach() const { return _delayAfterReach; }
    const std::vector<KitchenObject*> FreeRiders() const;

    // Speed and delay are raised to at least 0.
    void Configure(const std::string& platformId, const Vector3& authoredRootPosition, const Vector3& from,
                   const Vector3& to, float speed, float delayAfterReach);
    void ServerRegisterFreeRider(KitchenObject* item);

    void OnEnable() override;
    void FixedUpdate() override;
    // One physics step of the given length.
    void Step(float stepSeconds);

private:
    bool TryGetNetworkElapsed(double& elapsed);
    Platform::Netcode::NetworkManager* Network() const;
    void CarryRestingItems(bool publish);
    void CarryFreeRiders(const Vector3& displacement, bool publish);

    std::string _platformId;
    Vector3 _authoredRootPosition;
    Vector3 _fromPosition;
    Vector3 _toPosition;
    float _speed = 1.0f;
    float _delayAfterReach = 1.0f;
    double _offlineElapsed = 0.0;
    MovingPlatformClockState _networkClock;
    std::vector<Platform::Engine::Handle<CounterBase>> _ridingCounters;
    std::vector<Platform::Engine::Handle<KitchenObject>> _freeRiders;
    Vector3 _lastCarryTarget;
    float _restPublishTimer = 0.0f;
};

}  // namespace Hobnook::Gameplay::Kitchen
