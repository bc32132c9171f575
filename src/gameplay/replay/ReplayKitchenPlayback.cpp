/*
 * Replays recorded events by calling the live kitchen and order service. Apply checks the event
 * and picks a handler by type; the handler reads its fields with tolerant helpers, looks the item
 * up by replay id, and then spawns, places, throws or removes it. A map from replay id to live
 * item is shared by these steps and is corrected on lookup when it has gone stale. A playback host
 * clears the world, restores a snapshot, then applies events in recorded order, since later events
 * refer to items that earlier ones made.
 */
#include "gameplay/replay/ReplayKitchenPlayback.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/KitchenPlayer.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "gameplay/replay/ReplayClockPolicy.h"
#include "gameplay/replay/ReplayConstants.h"
#include "gameplay/replay/ReplayHolderRef.h"
#include "gameplay/replay/ReplayKitchenPayloads.h"
#include "gameplay/replay/ReplayPeerIds.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Replay {
namespace {

using Kitchen::CounterBase;
using Kitchen::KitchenObject;
using Kitchen::KitchenPlayer;
using Payloads = ReplayKitchenPayloads;

// Treats a JSON null like a missing key. The pointer leads into the payload itself, so it must not
// outlive the payload.
const ReplayJson* Field(const ReplayJson& payload, const char* key) {
    const auto found = payload.find(key);
    return found != payload.end() && !found->is_null() ? &*found : nullptr;
}

// Used for holder references. A value of another type becomes nullptr, which AttachTo takes as
// "leave the item where it is".
const ReplayJson* ObjectField(const ReplayJson& payload, const char* key) {
    const ReplayJson* value = Field(payload, key);
    return value != nullptr && value->is_object() ? value : nullptr;
}

// Accepts JSON integers only: 7.0 or "7" gives the fallback, as does a number outside the range of
// int.
int IntOr(const ReplayJson& payload, const char* key, int fallback) {
    const ReplayJson* value = Field(payload, key);
    if (value == nullptr || !value->is_number_integer()) {
        return fallback;
    }
    const auto raw = value->get<std::int64_t>();
    return raw < std::numeric_limits<int>::min() || raw > std::numeric_limits<int>::max() ? fallback
                                                                                          : static_cast<int>(raw);
}

float FloatOr(const ReplayJson& payload, const char* key, float fallback) {
    const ReplayJson* value = Field(payload, key);
    return value != nullptr && value->is_number() ? value->get<float>() : fallback;
}

// Only true and false count; a number such as 1 gives the fallback.
bool BoolOr(const ReplayJson& payload, const char* key, bool fallback) {
    const ReplayJson* value = Field(payload, key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

// Has no fallback argument: absent text is empty, which makes SpawnTracked refuse an item without
// a type.
std::string TextOr(const ReplayJson& payload, const char* key) {
    const ReplayJson* value = Field(payload, key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

ReplayVec3 PositionOf(const KitchenObject& item) {
    return ReplayVec3::From(item.GetTransform().Position());
}

float YawOf(const KitchenObject& item) {
    return Payloads::YawOf(item.GetTransform().Rotation());
}

}  // namespace

ReplayKitchenPlayback::ReplayKitchenPlayback() = default;

// Turning _defaults off makes even a null argument final: with null orders, order events are
// ignored and the scene's own service is not looked up.
ReplayKitchenPlayback::ReplayKitchenPlayback(Kitchen::KitchenObjectManager* kitchen, Kitchen::OrderService* orders)
    : _defaults(false), _kitchen(kitchen), _orders(orders) {}

Kitchen::KitchenObjectManager* ReplayKitchenPlayback::Manager() {
    Kitchen::KitchenObjectManager* kitchen = Kitchen::KitchenObjectManager::Instance();
    return kitchen != nullptr && kitchen->IsServerInitialized() ? kitchen : nullptr;
}

// Resolved on each call and not cached, so a kitchen whose server side starts or stops during
// playback is noticed. The handlers use the result unchecked, relying on the test at the top of
// Apply.
Kitchen::KitchenObjectManager* ReplayKitchenPlayback::Kitchen() const {
    Kitchen::KitchenObjectManager* kitchen = _defaults ? Manager() : _kitchen;
    return kitchen != nullptr && kitchen->IsServerInitialized() ? kitchen : nullptr;
}

// The order service can be absent while the kitchen is ready, so each caller must check for null.
Kitchen::OrderService* ReplayKitchenPlayback::Orders() const {
    Kitchen::OrderService* orders = _defaults ? Kitchen::OrderService::Instance() : _orders;
    return orders != nullptr && orders->IsServerInitialized() ? orders : nullptr;
}

bool ReplayKitchenPlayback::IsReady() const {
    return Kitchen() != nullptr;
}

// The id map is emptied too, so that no id from before the clear leads to an old item. Orders are
// cleared even when the kitchen is not up, and the other way round.
void ReplayKitchenPlayback::ClearWorld() {
    _items.clear();
    if (Kitchen::KitchenObjectManager* kitchen = Kitchen()) {
        kitchen->ReplayClearAllObjects();
    }
    if (Kitchen::OrderService* orders = Orders()) {
        orders->ReplayClearOrders();
    }
}

// Looks in the map first and asks the kitchen only when the mapped item is gone or on its way out.
// Items that entered the kitchen with a replay id by another route are therefore found too.
KitchenObject* ReplayKitchenPlayback::Find(int replayId) {
    if (replayId < 0) {
        return nullptr;
    }
    const auto found = _items.find(replayId);
    if (found != _items.end()) {
        KitchenObject* item = found->second.Get();
        // An item being destroyed still has a pointer but must not be attached or thrown, so it
        // counts as missing.
        if (item != nullptr && !item->IsDestroying()) {
            return item;
        }
    }
    Kitchen::KitchenObjectManager* kitchen = Kitchen();
    KitchenObject* live = kitchen != nullptr ? kitchen->FindByReplayId(replayId) : nullptr;
    // The map is put right either way: a found item is remembered, and a dead entry is dropped.
    if (live != nullptr) {
        _items[replayId] = live;
    } else {
        _items.erase(replayId);
    }
    return live;
}

void ReplayKitchenPlayback::Forget(int replayId) {
    _items.erase(replayId);
}

// Does not check whether the id is already live; ApplySpawn, ApplyAttach and ApplyReplace call
// Find first for that. Returns nullptr for an empty type, a kitchen that isn't ready or a failed
// spawn, and then the map is left alone.
KitchenObject* ReplayKitchenPlayback::SpawnTracked(int replayId, const std::string& type,
                                                   const std::vector<std::string>& tokens,
                                                   const ReplayVec3& position) {
    Kitchen::KitchenObjectManager* kitchen = Kitchen();
    if (type.empty() || kitchen == nullptr) {
        return nullptr;
    }
    KitchenObject* item = kitchen->ReplaySpawn(type, tokens, position.ToVector3(), replayId);
    if (item != nullptr) {
        _items[replayId] = item;
    }
    return item;
}

// Tries the reference as a counter, then as a player with a registered ghost, then as an object
// with its own "position". A known kind whose counter or ghost is missing ends at the fallback,
// unless a player reference happens to carry a position.
ReplayVec3 ReplayKitchenPlayback::HolderWorldPosition(const ReplayJson* reference, const ReplayVec3& fallback) const {
    Kitchen::KitchenObjectManager* kitchen = Kitchen();
    if (reference == nullptr || kitchen == nullptr) {
        return fallback;
    }
    int id = -1;
    if (ReplayHolderRef::TryGetCounterId(*reference, id)) {
        const CounterBase* counter = kitchen->GetContainer(id);
        return counter != nullptr ? ReplayVec3::From(counter->HolderPoint().Position()) : fallback;
    }
    KitchenPlayer* ghost = nullptr;
    if (ReplayHolderRef::TryGetPeerId(*reference, id) && ReplayPeerIds::TryGetGhost(id, ghost)) {
        return ReplayVec3::From(ghost->HoldPosition());
    }
    return Payloads::ReadVec(Field(*reference, "position"), fallback);
}

// Makes room at a holder. AttachTo has already checked the kitchen, which is why it is used here
// without a test.
void ReplayKitchenPlayback::DespawnOther(KitchenObject* other, const KitchenObject* keep) {
    // Attaching an item to the holder it is already on must not remove it, so the item to keep is
    // compared by pointer.
    if (other == nullptr || other == keep) {
        return;
    }
    // The replay id is read from the item while it still exists, so this comes before the despawn.
    Forget(other->ReplayId);
    Kitchen()->ReplayDespawn(other, false);
}

// Moves an item to the holder the reference names and removes whatever else was there. With no
// reference, an unknown kind, or a counter or ghost that can't be found, the item stays untouched.
// The snap flag matters for counters only.
void ReplayKitchenPlayback::AttachTo(KitchenObject* item, const ReplayJson* reference, bool snap) {
    Kitchen::KitchenObjectManager* kitchen = Kitchen();
    if (item == nullptr || reference == nullptr || kitchen == nullptr) {
        return;
    }
    int id = -1;
    if (ReplayHolderRef::TryGetCounterId(*reference, id)) {
        CounterBase* counter = kitchen->GetContainer(id);
        if (counter == nullptr) {
            return;
        }
        // The occupant goes first, so two recorded items never share the counter. This also covers
        // recordings in which no delete event came for the old item.
        DespawnOther(counter->CurrentObject(), item);
        kitchen->ReplayPlaceOnCounter(item, counter, snap);
        return;
    }
    KitchenPlayer* ghost = nullptr;
    // The kind and the ghost are tested apart, so a player reference without a ghost stops here,
    // before anything is despawned.
    if (ReplayHolderRef::TryGetPeerId(*reference, id)) {
        if (ReplayPeerIds::TryGetGhost(id, ghost)) {
            DespawnOther(kitchen->GetHeld(ghost), item);
            kitchen->ReplayAttachToPlayer(ghost, item);
        }
        return;
    }
    if (ReplayHolderRef::KindOf(*reference) == ReplayConstants::HolderKindFree) {
        // A free reference without a position releases the item where it is. The reference has no
        // yaw, so the current one is kept.
        const ReplayVec3 position = Payloads::ReadVec(Field(*reference, "position"), PositionOf(*item));
        kitchen->ReplayMakeFree(item, position.ToVector3(), YawOf(*item));
    }
}

// Entries are independent: a bad id or failed spawn skips that entry and the rest still load. Live
// ids aren't looked up first, so ClearWorld belongs before this call.
void ReplayKitchenPlayback::RestoreSnapshot(const std::vector<ReplayKitchenSnapshotEntry>& entries) {
    for (const ReplayKitchenSnapshotEntry& entry : entries) {
        int replayId = 0;
        try {
            std::size_t used = 0;
            replayId = std::stoi(entry.ObjectId, &used);
            // stoi stops at the first character it can't use: "12a" gives 12 with used at 2, not
            // 3, and is skipped. Empty or overflowing text throws and lands in the catch below.
            if (used != entry.ObjectId.size()) {
                continue;
            }
        } catch (const std::exception&) {
            continue;
        }
        const ReplayJson* reference = entry.HolderRef.is_object() ? &entry.HolderRef : nullptr;
        // The item is spawned where its holder is, then snapped into place, as a snapshot shows a
        // state and not a movement.
        const ReplayVec3 position = HolderWorldPosition(reference, ReplayVec3());
        if (KitchenObject* item = SpawnTracked(replayId, entry.ObjectType, entry.Ingredients, position)) {
            AttachTo(item, reference, true);
        }
    }
}

bool ReplayKitchenPlayback::HandlesEventType(std::string_view type) {
    // The size is written out: one more entry without raising it won't compile, while one fewer
    // would leave an empty text in the list, and an empty type would then match.
    static constexpr std::array<std::string_view, 15> handled = {
        ReplayConstants::EventInteract,     ReplayConstants::EventChop,          ReplayConstants::EventThrow,
        ReplayConstants::EventDash,         ReplayConstants::EventKoSpawn,       ReplayConstants::EventKoAttach,
        ReplayConstants::EventKoDelete,     ReplayConstants::EventKoReplace,     ReplayConstants::EventKoMergeTx,
        ReplayConstants::EventKoThrowStart, ReplayConstants::EventKoThrowResolve, ReplayConstants::EventKoArcSpawn,
        ReplayConstants::EventKoFree,       ReplayConstants::EventOrderCreated,  ReplayConstants::EventOrderRemoved,
    };
    return std::find(handled.begin(), handled.end(), type) != handled.end();
}

void ReplayKitchenPlayback::Apply(const ReplayTimelineEvent& event) {
    // These checks protect all handlers: they look up fields in an object and call the kitchen
    // without testing it again.
    if (!event.Payload.is_object() || event.Type.empty() || Kitchen() == nullptr) {
        return;
    }
    const std::string& type = event.Type;
    const ReplayJson& payload = event.Payload;
    if (type == ReplayConstants::EventChop || type == ReplayConstants::EventDash ||
        type == ReplayConstants::EventThrow || type == ReplayConstants::EventInteract) {
        ApplyPlayerAction(type, payload);
    } else if (type == ReplayConstants::EventKoSpawn || type == ReplayConstants::EventKoArcSpawn) {
        ApplySpawn(payload);
    } else if (type == ReplayConstants::EventKoAttach) {
        ApplyAttach(payload);
    } else if (type == ReplayConstants::EventKoDelete) {
        ApplyDelete(payload);
    } else if (type == ReplayConstants::EventKoReplace) {
        ApplyReplace(payload);
    } else if (type == ReplayConstants::EventKoMergeTx) {
        ApplyMerge(payload);
    } else if (type == ReplayConstants::EventKoThrowStart) {
        ApplyThrowStart(payload);
    } else if (type == ReplayConstants::EventKoFree) {
        ApplyFree(payload);
    } else if (type == ReplayConstants::EventOrderCreated) {
        ApplyOrderCreated(payload);
    } else if (type == ReplayConstants::EventOrderRemoved) {
        ApplyOrderRemoved(payload);
    }
    // "ko_throw_resolve": the flight's end follows from the live kitchen.
}

// An id that is already live is ignored, so a repeated spawn can't make a second item or change
// the first one's type.
void ReplayKitchenPlayback::ApplySpawn(const ReplayJson& payload) {
    const int replayId = IntOr(payload, "object_id", -1);
    if (replayId < 0 || Find(replayId) != nullptr) {
        return;
    }
    const ReplayJson* at = Field(payload, "init_position");
    // "spawn_position" counts only when "init_position" is absent or null. An "init_position" of
    // the wrong type still wins and gives the default vector.
    const ReplayVec3 position = Payloads::ReadVec(at != nullptr ? at : Field(payload, "spawn_position"), ReplayVec3());
    KitchenObject* item = SpawnTracked(replayId, TextOr(payload, "object_type"),
                                       Payloads::ReadIngredients(Field(payload, "ingredients")), position);
    if (item != nullptr) {
        // Without a "target_ref" this does nothing and the item stays at its spawn position.
        AttachTo(item, ObjectField(payload, "target_ref"), true);
    }
}

// Carries enough to create the item, so playback can recover when the spawn was never seen. For a
// live item, the type, ingredients and start position in the payload are not read.
void ReplayKitchenPlayback::ApplyAttach(const ReplayJson& payload) {
    const int replayId = IntOr(payload, "object_id", -1);
    if (replayId < 0) {
        return;
    }
    KitchenObject* item = Find(replayId);
    if (item == nullptr) {
        item = SpawnTracked(replayId, TextOr(payload, "object_type"),
                            Payloads::ReadIngredients(Field(payload, "ingredients")),
                            Payloads::ReadVec(Field(payload, "start_position"), ReplayVec3()));
        if (item == nullptr) {
            return;
        }
    }
    // The payload says "animate" and AttachTo takes "snap", hence the negation. A missing flag
    // means an animated move.
    const bool animate = BoolOr(payload, "use_anim", true);
    AttachTo(item, ObjectField(payload, "to_ref"), !animate);
}

void ReplayKitchenPlayback::ApplyDelete(const ReplayJson& payload) {
    const int replayId = IntOr(payload, "object_id", -1);
    KitchenObject* item = Find(replayId);
    // Must follow Find, which would otherwise put the id back into the map. With the id missing,
    // -1 finds nothing and erases nothing.
    Forget(replayId);
    if (item != nullptr) {
        // The reason chooses the look of the removal: "trash" shrinks the item away, "generic"
        // removes it at once.
        Kitchen()->ReplayDespawn(item, ReplayClockPolicy::ShouldShrinkOnDelete(TextOr(payload, "reason")));
    }
}

void ReplayKitchenPlayback::ApplyFree(const ReplayJson& payload) {
    KitchenObject* item = Find(IntOr(payload, "object_id", -1));
    if (item == nullptr) {
        return;
    }
    const ReplayVec3 position = Payloads::ReadVec(Field(payload, "position"), PositionOf(*item));
    // A missing position or yaw keeps the item's current one, so an empty payload just releases it
    // in place.
    Kitchen()->ReplayMakeFree(item, position.ToVector3(), FloatOr(payload, "yaw", YawOf(*item)));
}

// The old item is removed even when the new one can't be made. It goes first, so its place is free
// when the new item is attached.
void ReplayKitchenPlayback::ApplyReplace(const ReplayJson& payload) {
    const int oldId = IntOr(payload, "old_object_id", -1);
    if (KitchenObject* old = Find(oldId)) {
        Forget(oldId);
        Kitchen()->ReplayDespawn(old, false);
    }
    const int newId = IntOr(payload, "new_object_id", -1);
    if (newId < 0 || Find(newId) != nullptr) {
        return;
    }
    const ReplayJson* target = ObjectField(payload, "target_ref");
    // The holder's position wins; "init_position" serves only when the reference is absent or its
    // holder can't be found.
    const ReplayVec3 position =
        HolderWorldPosition(target, Payloads::ReadVec(Field(payload, "init_position"), ReplayVec3()));
    KitchenObject* item = SpawnTracked(newId, TextOr(payload, "object_type"),
                                       Payloads::ReadIngredients(Field(payload, "ingredients")), position);
    if (item != nullptr) {
        AttachTo(item, target, true);
    }
}

// A "plate_add" changes an item in place: the recorded list replaces its ingredients and is not
// added to them. A missing list therefore empties them.
void ReplayKitchenPlayback::ApplyMerge(const ReplayJson& payload) {
    if (TextOr(payload, "merge_kind") == "plate_add") {
        if (KitchenObject* item = Find(IntOr(payload, "result_object_id", -1))) {
            Kitchen()->ReplaySetIngredients(item, Payloads::ReadIngredients(Field(payload, "result_ingredients")));
        }
        return;
    }
    // The combined result arrives through the spawn and attach events the live combine recorded.
    if (BoolOr(payload, "sparkle", false)) {
        Kitchen()->ReplayPlayMergeJuice(Payloads::ReadVec(Field(payload, "spawn_position"), ReplayVec3()).ToVector3());
    }
}

void ReplayKitchenPlayback::ApplyThrowStart(const ReplayJson& payload) {
    KitchenObject* item = Find(IntOr(payload, "object_id", -1));
    if (item == nullptr) {
        return;
    }
    const ReplayVec3 start = Payloads::ReadVec(Field(payload, "start_pos"), PositionOf(*item));
    const ReplayVec3 direction = Payloads::ReadVec(Field(payload, "direction"), ReplayVec3(0.0f, 0.0f, 1.0f));
    // Presence decides, not validity: a "thrower_peer_id" that isn't an integer gives -1 and does
    // not fall back to "peer_id".
    const int thrower =
        Field(payload, "thrower_peer_id") != nullptr ? IntOr(payload, "thrower_peer_id", -1) : IntOr(payload, "peer_id", -1);
    KitchenPlayer* ghost = nullptr;
    if (thrower >= 0) {
        // The return value is not needed, as an unknown thrower doesn't stop the throw.
        ReplayPeerIds::TryGetGhost(thrower, ghost);
    }
    Kitchen()->ReplayStartThrow(item, ghost, start.ToVector3(), direction.ToVector3());
}

void ReplayKitchenPlayback::ApplyOrderCreated(const ReplayJson& payload) {
    Kitchen::OrderService* orders = Orders();
    const int orderId = IntOr(payload, "order_id", -1);
    if (orders == nullptr || orderId < 0) {
        return;
    }
    // Only the exact value of Red gives Red; a missing or unknown team becomes Blue.
    const int team = IntOr(payload, "team_type", static_cast<int>(Kitchen::TeamType::Blue));
    orders->ReplaySpawnOrder(orderId, TextOr(payload, "recipe_output"), FloatOr(payload, "total_waiting_time", 30.0f),
                             team == static_cast<int>(Kitchen::TeamType::Red) ? Kitchen::TeamType::Red
                                                                              : Kitchen::TeamType::Blue);
}

void ReplayKitchenPlayback::ApplyOrderRemoved(const ReplayJson& payload) {
    Kitchen::OrderService* orders = Orders();
    const int orderId = IntOr(payload, "order_id", -1);
    if (orders == nullptr || orderId < 0) {
        return;
    }
    orders->ReplayRemoveOrder(orderId, BoolOr(payload, "was_completed", false));
}

// Plays effects on the ghost and changes no items. Without a registered ghost there is nobody to
// show them on, so the event is dropped.
void ReplayKitchenPlayback::ApplyPlayerAction(std::string_view type, const ReplayJson& payload) {
    const int peerId = IntOr(payload, "peer_id", -1);
    KitchenPlayer* ghost = nullptr;
    if (peerId < 0 || !ReplayPeerIds::TryGetGhost(peerId, ghost)) {
        return;
    }
    if (type == ReplayConstants::EventDash) {
        if (Feel::GameFeelService* feel = Feel::GameFeelService::Ensure()) {
            feel->PlayDash(ghost->PlayerPosition(), &ghost->GetTransform(), 0.2f);
        }
    } else if (type == ReplayConstants::EventChop) {
        const int counterId = IntOr(payload, "counter_id", -1);
        // The counter is optional: a chop with none, or with an unknown one, still plays the
        // animation, but with no point to aim it at.
        const CounterBase* counter = counterId >= 0 ? Kitchen()->GetContainer(counterId) : nullptr;
        if (Feel::GameFeelService* feel = Feel::GameFeelService::Ensure()) {
            feel->PlayChopPlayerAnim(ghost->ObjectId(), counter != nullptr ? &counter->HolderPoint() : nullptr,
                                     nullptr, false);
        }
    }
    // "interact" and "throw" change nothing here: their results arrive as kitchen events.
}

}  // namespace Hobnook::Gameplay::Replay
