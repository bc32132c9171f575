/*
 * Runs a belt segment on the server: each tick counts down its timers, looks for its link until
 * that is settled, takes an item from upstream and then moves the item it holds. Between belts the
 * receiver pulls: resolving a link registers a segment with the next one, which then picks among
 * its registered upstreams in turn. Towards a station the last segment pushes instead. The
 * transfers themselves go through the kitchen manager, and stopping the server withdraws the
 * registration and clears the link.
 */
#include "gameplay/kitchen/ConveyerCounter.h"

#include <algorithm>
#include <string>

#include "gameplay/kitchen/BalanceConfig.h"
#include "gameplay/kitchen/KitchenFeelHooks.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/StationRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Gameplay::Kitchen {

// The fallbacks for speed and cooldown equal the BalanceConfig defaults of 1.3 and 0.5, so a belt
// without a config behaves like one with an untouched config as long as the two are kept equal.
float ConveyerCounter::Speed() const {
    return config != nullptr ? config->conveyerSpeed : DefaultSpeed;
}

float ConveyerCounter::HandoffCooldown() const {
    return config != nullptr ? config->conveyerHandoffCooldown : DefaultHandoffCooldown;
}

void ConveyerCounter::Awake() {
    CounterBase::Awake();
    KitchenFeelHooks::Current().SetBeltScrollSpeed(GetGameObject(), BeltScrollSpeed);
}

// Registering the same belt twice has no effect, so it cannot gain a second turn.
void ConveyerCounter::RegisterUpstream(ConveyerCounter* upstream) {
    if (!GuardServer("RegisterUpstream") || upstream == nullptr) {
        return;
    }
    const bool known = std::any_of(_pending.begin(), _pending.end(),
                                   [upstream](const auto& handle) { return handle.Get() == upstream; });
    if (known) {
        return;
    }
    _pending.emplace_back(upstream);
    // Sorting by container id makes the turn order independent of the order in which belts
    // resolved their links. Dead handles count as -1 and gather in front until the next pull
    // erases them.
    std::stable_sort(_pending.begin(), _pending.end(), [](const auto& a, const auto& b) {
        const int idA = a.Get() != nullptr ? a.Get()->containerId : -1;
        const int idB = b.Get() != nullptr ? b.Get()->containerId : -1;
        return idA < idB;
    });
}

void ConveyerCounter::UnregisterUpstream(ConveyerCounter* upstream) {
    if (!GuardServer("UnregisterUpstream")) {
        return;
    }
    std::erase_if(_pending, [upstream](const auto& handle) { return handle.Raw() == upstream; });
    // Keeps the index within the list: with two upstreams and index 1, removing one leaves a
    // single entry, so the turn returns to 0.
    if (_pendingIndex >= static_cast<int>(_pending.size())) {
        _pendingIndex = 0;
    }
}

void ConveyerCounter::OnStopServer() {
    CounterBase::OnStopServer();
    // The next belt must forget this one before the link is cleared, since _nextBelt is the only
    // route to it.
    if (ConveyerCounter* next = _nextBelt.Get()) {
        next->UnregisterUpstream(this);
    }
    _nextBelt = nullptr;
    _nextStation = nullptr;
    _linkResolved = false;
}

// Pulling comes before moving, so an item taken over in this tick can already travel in it, unless
// its attach animation is running.
void ConveyerCounter::ServerTick(float dt) {
    if (_pushCooldown > 0.0f) {
        _pushCooldown -= dt;
    }
    if (!_linkResolved) {
        // The timer starts at 0, so the first attempt falls in the first tick and later ones
        // follow every 0.5 s.
        _relinkTimer -= dt;
        if (_relinkTimer <= 0.0f) {
            _relinkTimer = RelinkInterval;
            ResolveLink();
        }
    }
    ProcessPendingPull();
    MoveItem(dt);
}

// Without a manager the link stays open and the attempt does not count as failed. A negative id
// searches once and settles even when nothing is found, which makes the segment the end of its
// line. An explicit id that is missing is tried again on every interval, so a counter registered
// late is still found.
void ConveyerCounter::ResolveLink() {
    if (!GuardServer("ResolveLink")) {
        return;
    }
    KitchenObjectManager* manager = KitchenManager();
    if (manager == nullptr) {
        return;
    }
    CounterBase* target = nullptr;
    if (nextCounterId < 0) {
        target = FindAutoLinkTarget();
        if (target == nullptr) {
            _linkResolved = true;
            return;
        }
    } else {
        target = manager->GetContainer(nextCounterId);
        if (target == nullptr) {
            ++_failedResolves;
            // The first attempt comes at about 0 s and the twentieth 19 intervals later, at about
            // 9.5 s. The flag limits the warning to one while the attempts go on.
            if (_failedResolves >= MissingLinkWarnAttempts && !_missingLinkWarned) {
                _missingLinkWarned = true;
                Platform::Engine::Log::Warning("[ConveyerCounter] " + GetGameObject().Name() +
                                               ": nextCounterId=" + std::to_string(nextCounterId) +
                                               " not found in the container registry after 10s — belt will hold "
                                               "items at its holder.");
            }
            return;
        }
    }
    // At most one of the two links gets set here. A belt has to know its upstream because it does
    // the pulling; a station is only remembered for the push.
    if (ConveyerCounter* belt = dynamic_cast<ConveyerCounter*>(target)) {
        _nextBelt = belt;
        belt->RegisterUpstream(this);
    } else {
        _nextStation = target;
    }
    _linkResolved = true;
}

// Returns the nearest belt in the cone, or the nearest station that accepts placement if no belt
// is there. Any belt beats any station: one 2.5 m away wins over a worktop at 1.2 m.
CounterBase* ConveyerCounter::FindAutoLinkTarget() {
    KitchenObjectManager* manager = KitchenManager();
    if (config == nullptr || manager == nullptr) {
        return nullptr;
    }
    const Vector3 origin = GetTransform().Position();
    // The search looks out of the back of the segment, against its forward direction.
    const Vector3 axis = GetTransform().Forward() * -1.0f;
    ConveyerCounter* nearestBelt = nullptr;
    float beltDistanceSq = 0.0f;
    CounterBase* nearestStation = nullptr;
    float stationDistanceSq = 0.0f;
    for (CounterBase* counter : manager->Counters()) {
        if (counter == this || counter->containerId < 0) {
            continue;
        }
        const Vector3 holder = counter->HolderPoint().Position();
        if (!KitchenGameplayMath::IsInConveyerFacingCone(origin, axis, holder, config->conveyerAutoLinkMaxDistance,
                                                         config->conveyerFacingDot)) {
            continue;
        }
        const float distanceSq = (holder - origin).SqrMagnitude();
        if (ConveyerCounter* belt = dynamic_cast<ConveyerCounter*>(counter)) {
            // The strict comparison keeps the first counter found when two are equally far.
            if (nearestBelt == nullptr || distanceSq < beltDistanceSq) {
                nearestBelt = belt;
                beltDistanceSq = distanceSq;
            }
        } else if (counter->AcceptsPlacement() && (nearestStation == nullptr || distanceSq < stationDistanceSq)) {
            nearestStation = counter;
            stationDistanceSq = distanceSq;
        }
    }
    return nearestBelt != nullptr ? static_cast<CounterBase*>(nearestBelt) : nearestStation;
}

bool ConveyerCounter::UpstreamHasPending(const ConveyerCounter& upstream) const {
    const KitchenObject* item = upstream.CurrentObject();
    if (item == nullptr || item->IsDestroying()) {
        return false;
    }
    // An item still in its attach animation is not offered, so a hand-over cannot cut into the
    // animation. The distance passed on is how far the item has left its own holder.
    const bool settled = item->State.Value() == KitchenObjectState::OnCounter && !item->IsAttachAnimating();
    const float fromUpstream = (item->GetTransform().Position() - upstream.HolderPoint().Position()).SqrMagnitude();
    return KitchenGameplayMath::ConveyerUpstreamHasPending(settled, fromUpstream);
}

void ConveyerCounter::ProcessPendingPull() {
    if (!GuardServer("ProcessPendingPull")) {
        return;
    }
    KitchenObjectManager* manager = KitchenManager();
    // Must come before the loop below, which dereferences each handle without a check, and before
    // the index is tested against the new size.
    std::erase_if(_pending, [](const auto& handle) { return !handle.IsAlive(); });
    if (HasObject() || _pending.empty() || manager == nullptr) {
        return;
    }
    if (_pendingIndex >= static_cast<int>(_pending.size())) {
        _pendingIndex = 0;
    }
    // The upstream whose turn it is hands over when it has an item waiting;
    // one without is skipped in the same frame so it cannot starve the rest.
    std::vector<bool> hasPending;
    for (const auto& handle : _pending) {
        hasPending.push_back(UpstreamHasPending(*handle.Get()));
    }
    const int turn = StationRules::FirstPendingUpstream(_pendingIndex, hasPending);
    if (turn < 0) {
        return;
    }
    // The chosen upstream was reported as pending, which requires an item, so the pointer is not
    // null here.
    ConveyerCounter& upstream = *_pending[static_cast<std::size_t>(turn)].Get();
    KitchenObject* item = upstream.CurrentObject();
    const float fromSelf = (item->GetTransform().Position() - HolderPoint().Position()).SqrMagnitude();
    // Too far from this holder means no hand-over yet. The index stays put, so the order of turns
    // is unchanged on the next tick.
    if (!KitchenGameplayMath::CanConveyerPull(HasObject(), true, fromSelf)) {
        return;
    }
    manager->ServerTransferToCounter(item, this);
    // Counts on from the belt that was served, not from the old index, so a belt that was skipped
    // does not shift the turn.
    _pendingIndex = KitchenGameplayMath::NextConveyerPendingIndex(turn, static_cast<int>(_pending.size()));
}

void ConveyerCounter::MoveItem(float dt) {
    if (!GuardServer("MoveItem")) {
        return;
    }
    KitchenObject* item = CurrentObject();
    if (item == nullptr || item->IsDestroying() || item->IsAttachAnimating()) {
        return;
    }
    ConveyerCounter* next = _nextBelt.Get();
    const KitchenGameplayMath::ConveyerMove move =
        KitchenGameplayMath::ResolveConveyerMove(true, next != nullptr, next != nullptr && next->HasObject());
    // Dereferences next, so TowardNextHolder may only be returned when a next belt exists.
    // Otherwise the item heads for this segment's own holder and waits there, even if it had
    // already started out.
    const CounterBase& targetSegment =
        move == KitchenGameplayMath::ConveyerMove::TowardNextHolder ? static_cast<const CounterBase&>(*next) : *this;
    const Vector3 target = targetSegment.HolderPoint().Position();
    Transform& itemTransform = item->GetTransform();
    const Vector3 position = itemTransform.Position();
    if ((target - position).SqrMagnitude() > ArrivedDistanceSq) {
        // At the default 1.3 m/s, a tick of 1/60 s moves the item about 2.2 cm, and it cannot
        // overshoot the target.
        itemTransform.SetPosition(Vector3::MoveTowards(position, target, Speed() * dt));
        _restPublishTimer -= dt;
        const bool arrived = (target - itemTransform.Position()).SqrMagnitude() <= ArrivedDistanceSq;
        // Publishes about every 0.25 s of movement, some 0.33 m at default speed, and once more on
        // arrival so clients receive the final place.
        if (arrived || _restPublishTimer <= 0.0f) {
            _restPublishTimer = RestPublishInterval;
            item->ServerPublishRestPose();
        }
    }
    if (next == nullptr && _nextStation.Get() != nullptr) {
        TryPushToStation(*item);
    }
}

void ConveyerCounter::TryPushToStation(KitchenObject& item) {
    if (!GuardServer("TryPushToStation")) {
        return;
    }
    CounterBase* station = _nextStation.Get();
    KitchenObjectManager* manager = KitchenManager();
    if (station == nullptr || manager == nullptr) {
        return;
    }
    const std::int32_t id = item.ObjectId();
    // The cooldown binds only the item that was offered last; a different item may be offered at
    // once.
    const float remaining = id == _lastPushObjectId ? _pushCooldown : 0.0f;
    const float fromHolder = (item.GetTransform().Position() - HolderPoint().Position()).SqrMagnitude();
    if (!KitchenGameplayMath::CanConveyerPushToStation(true, fromHolder, remaining)) {
        return;
    }
    // Set before the outcome is known, so a refused offer also waits out the cooldown instead of
    // being repeated every tick.
    _lastPushObjectId = id;
    _pushCooldown = HandoffCooldown();
    // Copied before the hand-over, since combining may not leave the item as it was.
    const std::string type = item.ObjectType.Value();
    const int stationId = station->containerId;
    bool handedOver = false;
    // An empty station takes the item whole if it accepts it; an occupied one can only combine,
    // and only if it allows merging.
    if (KitchenGameplayMath::CanConveyerPlaceOnStation(station->HasObject(), station->CanAcceptPlacement(item))) {
        manager->ServerPlaceExistingOnCounter(&item, station);
        handedOver = true;
    } else if (KitchenGameplayMath::CanConveyerCombineOnStation(station->HasObject(), station->CanBeMergeCounter())) {
        handedOver = manager->CombineFromConveyer(&item, station);
    }
    if (handedOver) {
        Telemetry::AnalyticsEvents::TrackConveyorItemHandoff(type, containerId, stationId);
    }
}

}  // namespace Hobnook::Gameplay::Kitchen
