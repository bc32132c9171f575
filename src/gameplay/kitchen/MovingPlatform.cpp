/*
 * Places the platform from elapsed time on each fixed step and, on the server, moves along the
 * items it carries. The time comes from the network tick clock when a server or client is running,
 * and from a local sum of steps otherwise. Position is computed afresh from the elapsed time, not
 * added up, so a missed step leaves no lasting error. Enabling collects the counters and resets
 * the start point; loose items join later by registration and leave when they stop being free or
 * lose their support.
 */
#include "gameplay/kitchen/MovingPlatform.h"

#include <algorithm>

#include "gameplay/kitchen/ConveyerCounter.h"
#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/RoundController.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetworkManager.h"

namespace Hobnook::Gameplay::Kitchen {

// Returns a fresh list of the items still alive. Dead handles are skipped but stay stored until
// the server's next carry pass removes them.
const std::vector<KitchenObject*> MovingPlatform::FreeRiders() const {
    std::vector<KitchenObject*> riders;
    for (const auto& rider : _freeRiders) {
        if (rider.Get() != nullptr) {
            riders.push_back(rider.Get());
        }
    }
    return riders;
}

void MovingPlatform::Configure(const std::string& platformId, const Vector3& authoredRootPosition,
                               const Vector3& from, const Vector3& to, float speed, float delayAfterReach) {
    _platformId = platformId;
    _authoredRootPosition = authoredRootPosition;
    _fromPosition = from;
    _toPosition = to;
    _speed = std::max(speed, 0.0f);
    _delayAfterReach = std::max(delayAfterReach, 0.0f);
}

void MovingPlatform::ServerRegisterFreeRider(KitchenObject* item) {
    if (item == nullptr) {
        return;
    }
    // An item listed twice would be moved by the displacement twice in each step.
    for (const auto& rider : _freeRiders) {
        if (rider.Get() == item) {
            return;
        }
    }
    _freeRiders.emplace_back(item);
}

void MovingPlatform::OnEnable() {
    _offlineElapsed = 0.0;
    _networkClock.Reset();
    _ridingCounters.clear();
    // Counters are gathered only here, so one attached later is not carried until the platform is
    // enabled again.
    for (CounterBase* counter : GetComponentsInChildren<CounterBase>(true)) {
        _ridingCounters.emplace_back(counter);
    }
    _freeRiders.clear();
    GetTransform().SetPosition(_fromPosition);
    // Set to the same point as the transform, so the first step's displacement is measured from
    // the start and loose items do not jump.
    _lastCarryTarget = _fromPosition;
}

void MovingPlatform::FixedUpdate() {
    Step(Platform::Engine::Time::FixedDeltaTime());
}

Platform::Netcode::NetworkManager* MovingPlatform::Network() const {
    return network != nullptr ? network : Platform::Netcode::NetworkManager::First();
}

// False means no network is running and the caller should use its local time. True with 0 means a
// network is running but the epoch is not ready, which holds the platform at its start instead of
// letting it drift on local time.
bool MovingPlatform::TryGetNetworkElapsed(double& elapsed) {
    Platform::Netcode::NetworkManager* manager = Network();
    if (manager == nullptr || (!manager->IsServerStarted() && !manager->IsClientStarted())) {
        return false;
    }
    const RoundController* round = RoundController::ForNetwork(manager);
    const std::uint32_t epochTick = round != nullptr ? round->MovingPlatformEpochTick.Value() : 0u;
    const std::uint32_t generation = round != nullptr ? round->MovingPlatformEpochGeneration.Value() : 0u;
    const bool ready = round != nullptr && round->MovingPlatformEpochReady.Value();
    const Platform::Netcode::TickClock* clock = manager->GetTickClock();
    if (clock == nullptr || !ready) {
        // Clears what was remembered of an earlier epoch, so the next one starts from a fresh
        // clock state.
        _networkClock.Reset();
        elapsed = 0.0;
        return true;
    }
    elapsed = MovingPlatformMotion::ResolveNetworkElapsed(clock->Tick(), epochTick, generation,
                                                          clock->TickInterval(), true, _networkClock);
    return true;
}

void MovingPlatform::Step(float stepSeconds) {
    double elapsed = 0.0;
    if (!TryGetNetworkElapsed(elapsed)) {
        _offlineElapsed += stepSeconds;
        elapsed = _offlineElapsed;
    }
    const Vector3 position =
        MovingPlatformMotion::EvaluatePosition(_fromPosition, _toPosition, _speed, _delayAfterReach, elapsed);
    GetTransform().SetPosition(position);

    Platform::Netcode::NetworkManager* manager = Network();
    if (manager != nullptr && manager->IsServerStarted()) {
        // The timer starts at 0, so the first server step publishes. With steps of 0.02 s the next
        // one comes on the 13th step, after 0.26 s, because the timer is set back to the full
        // interval without carrying over the remainder.
        _restPublishTimer -= stepSeconds;
        const bool publish = _restPublishTimer <= 0.0f;
        if (publish) {
            _restPublishTimer = RestPublishInterval;
        }
        CarryRestingItems(publish);
        // Runs before _lastCarryTarget is updated below, since the displacement is the way from
        // the previous step's position to this one.
        CarryFreeRiders(MovingPlatformMotion::RideDisplacement(_lastCarryTarget, position), publish);
    }
    // Kept up to date on clients and offline too, so a server that starts later does not move its
    // riders by the whole distance travelled so far.
    _lastCarryTarget = position;
}

void MovingPlatform::CarryRestingItems(bool publish) {
    for (const auto& handle : _ridingCounters) {
        CounterBase* counter = handle.Get();
        // Conveyor segments move their own items.
        if (counter == nullptr || dynamic_cast<ConveyerCounter*>(counter) != nullptr) {
            continue;
        }
        KitchenObject* item = counter->CurrentObject();
        if (item == nullptr ||
            !MovingPlatformMotion::ShouldCarryRestingItem(item->IsDestroying(), item->IsAttachAnimating(),
                                                          item->State.Value() == KitchenObjectState::OnCounter)) {
            continue;
        }
        // Read after the platform has moved, so the holder point already includes this step's
        // motion.
        const Vector3 holder = counter->HolderPoint().Position();
        const Vector3 offset = holder - item->GetTransform().Position();
        // Compares the squared distance, so the limit is a gap of 0.0001 units; anything smaller
        // is left alone to avoid needless writes.
        if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z > 1e-8f) {
            item->GetTransform().SetPosition(holder);
        }
        if (publish) {
            item->ServerPublishRestPose(item->GetTransform().Position(), item->GetTransform().Rotation());
        }
    }
}

void MovingPlatform::CarryFreeRiders(const Vector3& displacement, bool publish) {
    // Walks from the back so that erasing an entry does not shift those still to be visited.
    for (int i = static_cast<int>(_freeRiders.size()) - 1; i >= 0; --i) {
        KitchenObject* item = _freeRiders[static_cast<std::size_t>(i)].Get();
        if (item == nullptr ||
            !MovingPlatformMotion::ShouldCarryFreeRider(item->IsDestroying(),
                                                        item->State.Value() == KitchenObjectState::Free)) {
            // An item that was picked up, placed or destroyed is dropped for good; it rides again
            // only after a new registration.
            _freeRiders.erase(_freeRiders.begin() + i);
            continue;
        }
        if (!(displacement == Vector3(0.0f, 0.0f, 0.0f))) {
            item->GetTransform().SetPosition(item->GetTransform().Position() + displacement);
        }
        // Support is probed only on publishing steps, so an item no longer above the platform may
        // be carried for up to about a quarter of a second more.
        if (!publish) {
            continue;
        }
        item->ServerPublishRestPose(item->GetTransform().Position(), item->GetTransform().Rotation());
        // Still lying on this platform: the probe below it meets one of the platform's own counters.
        const std::optional<KitchenRayHit> support = KitchenObjectManager::FindSupport(item);
        const bool onThisPlatform = support && support->counter != nullptr &&
                                    support->counter->GetComponentInParent<MovingPlatform>(true) == this;
        // The pose was sent just before this, so clients also get the last position of an item
        // that is now let go.
        if (!onThisPlatform) {
            _freeRiders.erase(_freeRiders.begin() + i);
        }
    }
}

}  // namespace Hobnook::Gameplay::Kitchen
