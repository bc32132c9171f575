/*
 * Turns kitchen, order and player callbacks into timeline events: a hook passes the shared
 * recording gate, builds a payload from the item as it is at that moment and hands it to
 * ReplayManager through Record. Holders are written as references, a counter by container id, a
 * player by peer id and a free item by position, with null JSON where no holder can be named. The
 * class adds no fields, so a hook must run while the item still shows what is to be recorded. The
 * snapshot capture uses the same references for items on counters and in hands.
 */
#include "gameplay/replay/ReplayRecorderHooks.h"

#include <cmath>
#include <set>

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/KitchenPlayer.h"
#include "gameplay/kitchen/OrderState.h"
#include "gameplay/replay/ReplayCaptureUtility.h"
#include "gameplay/replay/ReplayConstants.h"
#include "gameplay/replay/ReplayHolderRef.h"
#include "gameplay/replay/ReplayKitchenPayloads.h"
#include "gameplay/replay/ReplayManager.h"
#include "gameplay/replay/ReplayPeerIds.h"
#include "gameplay/replay/ReplaySession.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetworkManager.h"

namespace Hobnook::Gameplay::Replay {
namespace {

using Kitchen::CounterBase;
using Kitchen::KitchenObject;
using Kitchen::KitchenObjectManager;
using Kitchen::KitchenPlayer;
using Payloads = ReplayKitchenPayloads;

// Finds the kitchen through the item's own network manager; callers treat a null result as no
// kitchen.
KitchenObjectManager* KitchenOf(const KitchenObject& item) {
    return KitchenObjectManager::ForNetwork(item.Manager());
}

ReplayVec3 PositionOf(const KitchenObject& item) {
    return ReplayVec3::From(item.GetTransform().Position());
}

// Does no gating itself, so a hook must have checked Recording() before it gets here.
void Record(std::string_view type, const ReplayJson& payload) {
    ReplayManager::RecordTimelineEvent(type, payload);
}

}  // namespace

// Both tests are needed: a session in playback blocks events even while a recording is active, so
// kitchen activity during playback is not recorded.
bool ReplayRecorderHooks::Recording() {
    return ReplayManager::IsRecordingActive() && !ReplaySession::IsPlayback();
}

bool ReplayRecorderHooks::IsPlayback() const {
    return ReplaySession::IsPlayback();
}

// Answers the interface with the same static test the hooks use, so the two cannot disagree.
bool ReplayRecorderHooks::CanRecord() const {
    return Recording();
}

// A null counter gives null JSON, so callers may pass an unchecked pointer.
ReplayJson ReplayRecorderHooks::CounterRef(const CounterBase* counter) {
    return counter != nullptr ? ReplayHolderRef::Counter(counter->containerId) : ReplayJson();
}

// Stores the peer id, not the network object id. Peer 0 is valid; a negative result means
// unresolved and gives null JSON, which callers test with is_null().
ReplayJson ReplayRecorderHooks::PlayerRef(const KitchenPlayer* player) {
    const int peerId = ReplayPeerIds::Resolve(player);
    return peerId >= 0 ? ReplayHolderRef::Player(peerId) : ReplayJson();
}

// Works out the holder from live state, in order: counter, player, free position. For an item on
// no counter with HolderId 7, player 7 is looked up and written as a peer reference; if no such
// player exists, the search goes on to the free state.
ReplayJson ReplayRecorderHooks::HolderRefOf(const KitchenObject* item) {
    KitchenObjectManager* kitchen = item != nullptr ? KitchenOf(*item) : nullptr;
    if (kitchen == nullptr) {
        return {};
    }
    if (const CounterBase* counter = kitchen->CounterHolding(item)) {
        return CounterRef(counter);
    }
    if (item->HolderId.Value() >= 0) {
        if (const KitchenPlayer* player = kitchen->FindPlayerByObjectId(item->HolderId.Value())) {
            return PlayerRef(player);
        }
    }
    // The position is written for a free item alone; an item in another state with no known holder
    // yields null JSON instead.
    if (item->State.Value() == Kitchen::KitchenObjectState::Free) {
        return ReplayHolderRef::Free(PositionOf(*item));
    }
    return {};
}

// Describes where the item came from, using the origin passed in because the item may already have
// its new holder; the item serves just to find the kitchen. A counter wins over a player, and a
// player over a position. A player id that cannot be resolved gives null and does not fall back to
// the position.
ReplayJson ReplayRecorderHooks::RefOfOrigin(const KitchenObject& item, const Kitchen::KitchenHolderRef& origin) {
    if (origin.counter != nullptr) {
        return CounterRef(origin.counter);
    }
    if (origin.playerObjectId >= 0) {
        KitchenObjectManager* kitchen = KitchenOf(item);
        return kitchen != nullptr ? PlayerRef(kitchen->FindPlayerByObjectId(origin.playerObjectId)) : ReplayJson();
    }
    if (origin.hasPosition) {
        return ReplayHolderRef::Free(ReplayVec3::From(origin.position));
    }
    return {};
}

// The position comes from the caller and not from the item's transform, unlike in the attach and
// free events.
void ReplayRecorderHooks::OnSpawn(const KitchenObject& item, const Vector3& position) {
    if (!Recording()) {
        return;
    }
    Record(ReplayConstants::EventKoSpawn, Payloads::Spawn(item.ReplayId, item.ObjectType.Value(),
                                                          item.IngredientTokens(), ReplayVec3::From(position)));
}

void ReplayRecorderHooks::OnAttachToPlayer(const KitchenObject& item, const KitchenPlayer& player,
                                           const Kitchen::KitchenHolderRef& origin) {
    if (!Recording()) {
        return;
    }
    // An attach without a resolvable player is dropped, since the event would have no target. A
    // null origin, by contrast, is still recorded.
    const ReplayJson target = PlayerRef(&player);
    if (target.is_null()) {
        return;
    }
    // The final argument is the animated flag, fixed to true here, while OnAttachToCounter takes
    // it from its caller.
    Record(ReplayConstants::EventKoAttach,
           Payloads::Attach(item.ReplayId, item.ObjectType.Value(), item.IngredientTokens(), PositionOf(item), target,
                            RefOfOrigin(item, origin), true));
}

void ReplayRecorderHooks::OnAttachToCounter(const KitchenObject& item, const CounterBase& counter,
                                            const Kitchen::KitchenHolderRef& origin, bool animated) {
    if (!Recording()) {
        return;
    }
    Record(ReplayConstants::EventKoAttach,
           Payloads::Attach(item.ReplayId, item.ObjectType.Value(), item.IngredientTokens(), PositionOf(item),
                            CounterRef(&counter), RefOfOrigin(item, origin), animated));
}

// The holder is looked up during this call, so it must come before the item is taken off its
// counter or out of a hand, or the event loses that holder.
void ReplayRecorderHooks::OnDelete(const KitchenObject& item, std::string_view reason) {
    if (!Recording()) {
        return;
    }
    Record(ReplayConstants::EventKoDelete,
           Payloads::Delete(item.ReplayId, item.ObjectType.Value(), reason, HolderRefOf(&item)));
}

// Records just the id and the pose at release, without the type and ingredients that spawn and
// attach carry.
void ReplayRecorderHooks::OnFree(const KitchenObject& item) {
    if (!Recording()) {
        return;
    }
    Record(ReplayConstants::EventKoFree,
           Payloads::Free(item.ReplayId, PositionOf(item), item.GetTransform().Rotation()));
}

void ReplayRecorderHooks::OnCombineCue(const KitchenObject* first, const KitchenObject* second,
                                       std::string_view output, const Vector3& position) {
    if (!Recording()) {
        return;
    }
    // A missing item is written as id -1: first with id 12 and no second gives 12 and -1.
    // OnPlateAdded uses the same event name with a different payload.
    Record(ReplayConstants::EventKoMergeTx,
           Payloads::CombineCue(first != nullptr ? first->ReplayId : -1, second != nullptr ? second->ReplayId : -1,
                                output, ReplayVec3::From(position)));
}

void ReplayRecorderHooks::OnThrowStart(const KitchenObject& item, const KitchenPlayer& thrower,
                                       const Vector3& origin, const Vector3& direction) {
    if (!Recording()) {
        return;
    }
    // An unresolved thrower does not stop the event here: the peer id stays negative and the
    // player reference is null.
    const int peerId = ReplayPeerIds::Resolve(&thrower);
    // Whole milliseconds since startup, rounded down, so 12.3456 seconds becomes 12345. With the
    // peer and item ids it forms the motion id.
    const auto sinceStart = static_cast<long long>(std::floor(Platform::Engine::Time::RealtimeSinceStartup() * 1000.0));
    const ReplayJson payload = Payloads::ThrowStart(
        peerId, item.ReplayId, item.ObjectType.Value(), item.IngredientTokens(), PlayerRef(&thrower),
        ReplayVec3::From(origin), ReplayVec3::From(direction), Payloads::MotionId(peerId, item.ReplayId, sinceStart));
    // One payload goes out under two event names, so both events carry the same motion id.
    Record(ReplayConstants::EventThrow, payload);
    Record(ReplayConstants::EventKoThrowStart, payload);
}

void ReplayRecorderHooks::OnThrowResolve(const KitchenObject& item, std::string_view kind,
                                         const CounterBase& counter) {
    if (!Recording()) {
        return;
    }
    // Stays -1 when there is no kitchen, no thrower id or no such player; the resolve event is
    // written all the same.
    int thrower = -1;
    if (KitchenObjectManager* kitchen = KitchenOf(item); kitchen != nullptr && item.ThrownById >= 0) {
        if (const KitchenPlayer* player = kitchen->FindPlayerByObjectId(item.ThrownById)) {
            thrower = ReplayPeerIds::Resolve(player);
        }
    }
    Record(ReplayConstants::EventKoThrowResolve,
           Payloads::ThrowResolve(item.ReplayId, kind, thrower, CounterRef(&counter)));
}

void ReplayRecorderHooks::OnPlateAdded(const KitchenObject& item) {
    if (!Recording()) {
        return;
    }
    // Type, ingredients and holder are read at the time of the call, so they reflect the item as
    // the caller has left it.
    Record(ReplayConstants::EventKoMergeTx,
           Payloads::PlateAdd(item.ReplayId, item.ObjectType.Value(), item.IngredientTokens(), HolderRefOf(&item)));
}

void ReplayRecorderHooks::OnPlayerAction(std::string_view kind, int playerObjectId, int counterId) {
    if (!Recording()) {
        return;
    }
    // There is no item to lead to a kitchen here, so the server's kitchen is used to turn the
    // object id into a player.
    KitchenObjectManager* kitchen = ReplayCaptureUtility::ServerKitchen();
    const int peerId =
        kitchen != nullptr ? ReplayPeerIds::Resolve(kitchen->FindPlayerByObjectId(playerObjectId)) : -1;
    // Without a peer id the action could not be credited to anyone, so it is dropped.
    if (peerId < 0) {
        return;
    }
    // The kind itself serves as the event name.
    Record(kind, Payloads::PlayerAction(peerId, counterId));
}

void ReplayRecorderHooks::OnOrderCreated(const Kitchen::OrderState& order) {
    if (!Recording()) {
        return;
    }
    Record(ReplayConstants::EventOrderCreated,
           Payloads::OrderCreated(order.orderId, order.recipeOutput, order.totalWaitingTime,
                                  static_cast<int>(order.team)));
}

void ReplayRecorderHooks::OnOrderRemoved(int orderId, Kitchen::TeamType team, bool completed) {
    if (!Recording()) {
        return;
    }
    Record(ReplayConstants::EventOrderRemoved, Payloads::OrderRemoved(orderId, static_cast<int>(team), completed));
}

// The id is kept as text in the snapshot, so ReplayId 42 becomes "42".
ReplayKitchenSnapshotEntry ReplayRecorderHooks::Entry(const KitchenObject& item, const ReplayJson& holder) {
    ReplayKitchenSnapshotEntry entry;
    entry.ObjectId = std::to_string(item.ReplayId);
    entry.ObjectType = item.ObjectType.Value();
    entry.Ingredients = item.IngredientTokens();
    entry.HolderRef = holder;
    return entry;
}

// Walks the counters first, then the players; a null kitchen gives an empty list. Free items are
// not included.
std::vector<ReplayKitchenSnapshotEntry> ReplayRecorderHooks::CaptureKitchenSnapshot(KitchenObjectManager* kitchen) {
    std::vector<ReplayKitchenSnapshotEntry> entries;
    if (kitchen == nullptr) {
        return entries;
    }
    // Replay ids already listed. An item found both on a counter and in a hand appears once, with
    // the counter as its holder.
    std::set<int> taken;
    for (CounterBase* counter : kitchen->Counters()) {
        const KitchenObject* item = counter != nullptr ? counter->CurrentObject() : nullptr;
        if (item != nullptr && !item->IsDestroying() && taken.insert(item->ReplayId).second) {
            entries.push_back(Entry(*item, CounterRef(counter)));
        }
    }
    for (KitchenPlayer* player : kitchen->Players()) {
        const KitchenObject* item = kitchen->GetHeld(player);
        const ReplayJson reference = PlayerRef(player);
        // The insert stands last so that an id is marked as taken only when its entry is really
        // added.
        if (item != nullptr && !item->IsDestroying() && !reference.is_null() && taken.insert(item->ReplayId).second) {
            entries.push_back(Entry(*item, reference));
        }
    }
    return entries;
}

}  // namespace Hobnook::Gameplay::Replay
