/*
 * Decides on the server where kitchen items are: in a hand, on a counter, in flight or loose. A
 * move takes the item out of its old place with DetachFromEverything, then writes its synced state
 * and new place, then tells clients and the replay hooks. Combines spawn their result before
 * removing the inputs. Each server frame refills emptied counters, ages thrown and loose items,
 * and lets players pick up loose items by walking into them. The last handlers run on clients and
 * play effects only.
 */
#include "gameplay/kitchen/KitchenObjectManager.h"

#include <algorithm>
#include <cstdio>

#include "gameplay/kitchen/BalanceConfig.h"
#include "gameplay/kitchen/CombineResult.h"
#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/KitchenFeelHooks.h"
#include "gameplay/kitchen/KitchenMotionMath.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenPlayer.h"
#include "gameplay/kitchen/KitchenReplayHooks.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Quaternion;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;

constexpr int MergeBurstCount = 10;
constexpr float MergeBurstLift = 0.25f;
constexpr float MergeBurstLifetime = 0.35f;
constexpr float MergeBurstSpeed = 1.6f;
constexpr float MinShrinkWaitSeconds = 0.01f;
// A squared distance: 0.0001 is 0.01 times 0.01, so MakeFree ignores a separation shift of a
// hundredth of a unit or less.
constexpr float FreeRestMoveMinSq = 0.0001f;
constexpr const char* LogTag = "[KitchenObjectManager] ";

// One list for the whole process, shared by the peers that run in it. A function-local static is
// created on first use, so it does not depend on the initialization order of other statics.
std::vector<Platform::Engine::Handle<KitchenObjectManager>>& LiveManagers() {
    static std::vector<Platform::Engine::Handle<KitchenObjectManager>> managers;
    return managers;
}

void PruneManagers() {
    auto& managers = LiveManagers();
    managers.erase(std::remove_if(managers.begin(), managers.end(), [](const auto& m) { return !m.IsAlive(); }),
                   managers.end());
}

// An item that is being destroyed counts as gone although its object still exists while it
// shrinks. Operations that move or remove an item test this first, so a dying item is not picked
// up, placed or despawned a second time.
bool IsLive(const KitchenObject* item) {
    return item != nullptr && !item->IsDestroying();
}

// A null item becomes the id -1, the same value used for no holder and no thrower elsewhere here.
Platform::Netcode::NetObjectRef RefOf(const KitchenObject* item) {
    return Platform::Netcode::NetObjectRef{item != nullptr ? item->ObjectId() : -1};
}

// Compares raw pointers and never dereferences them, which lets the destructor and OnDestroy take
// out an object that is already being torn down.
template <typename HandleList, typename T>
void RemoveFromList(HandleList& list, const T* value) {
    list.erase(std::remove_if(list.begin(), list.end(), [value](const auto& h) { return h.Raw() == value; }),
               list.end());
}

template <typename HandleList, typename T>
bool ListContains(const HandleList& list, const T* value) {
    return std::any_of(list.begin(), list.end(), [value](const auto& h) { return h.Get() == value; });
}

}  // namespace

// ---------------------------------------------------------------- instance

KitchenObjectManager* KitchenObjectManager::Instance() {
    // Gives the manager that registered first among those still alive. Where several peers share a
    // process that may belong to another peer, so code that knows its network should ask
    // ForNetwork.
    PruneManagers();
    return LiveManagers().empty() ? nullptr : LiveManagers().front().Get();
}

KitchenObjectManager* KitchenObjectManager::ForNetwork(const Platform::Netcode::NetworkManager* network) {
    PruneManagers();
    for (const auto& handle : LiveManagers()) {
        KitchenObjectManager* manager = handle.Get();
        if (manager != nullptr && manager->Manager() == network) {
            return manager;
        }
    }
    return nullptr;
}

KitchenObjectManager::~KitchenObjectManager() {
    RemoveFromList(LiveManagers(), this);
}

void KitchenObjectManager::Awake() {
    // A peer's scene holds one manager; a second copy on the same peer
    // removes itself. Peers sharing one process (tests) each keep theirs,
    // and a copy that does not know its network yet is nobody's second copy.
    PruneManagers();
    if (Manager() == nullptr) {
        LiveManagers().push_back(this);
        return;
    }
    for (const auto& handle : LiveManagers()) {
        KitchenObjectManager* other = handle.Get();
        if (other != nullptr && other != this && other->Manager() == Manager()) {
            // The whole game object goes, not just this component, and the return leaves the
            // second copy out of the list, so the first one stays the peer's manager.
            Platform::Engine::Object::Destroy(&GetGameObject());
            return;
        }
    }
    LiveManagers().push_back(this);
}

void KitchenObjectManager::OnDestroy() {
    RemoveFromList(LiveManagers(), this);
}

void KitchenObjectManager::OnStartNetwork() {
    // A copy created before it knew its network may have to check again.
    PruneManagers();
    // Awake has normally listed this manager already; the test keeps it from being listed twice.
    if (!ListContains(LiveManagers(), this)) {
        LiveManagers().push_back(this);
    }
}

// Picks up counters that already exist when the server starts. The network comparison matters when
// peers share a process, since the search covers all of its counters, and a server must not take
// over those of another peer.
void KitchenObjectManager::OnStartServer() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return;
    }
    for (CounterBase* counter : runtime->FindObjectsOfType<CounterBase>()) {
        if (counter->Manager() == Manager()) {
            RegisterContainer(counter);
        }
    }
}

// The gate at the top of the server operations. It names the refused operation in the warning, and
// the caller then returns its own empty result (false, null, 0 or an empty list) without changing
// anything.
bool KitchenObjectManager::GuardServer(const char* operation) const {
    if (IsServerInitialized()) {
        return true;
    }
    WarnServerNotActive(std::string("KitchenObjectManager.") + operation);
    return false;
}

// For values that have a usable default. Code that reads config directly treats a null config as a
// case of its own, as Update does when it stops after the counter refills.
const BalanceConfig& KitchenObjectManager::Tuning() const {
    return BalanceConfig::OrDefaults(config);
}

// ---------------------------------------------------------------- registry and players

void KitchenObjectManager::PruneCounters() {
    // Walks from the back, so an erase shifts only entries that were already visited.
    for (int i = static_cast<int>(_counters.size()) - 1; i >= 0; --i) {
        if (!_counters[static_cast<std::size_t>(i)].IsAlive()) {
            _counters.erase(_counters.begin() + i);
        }
    }
}

// Adds a counter once and makes sure its containerId is its own among the registered ones, since
// GetContainer finds counters by that id and returns the first match. The id is written back to
// the counter, so callers must not rely on the value it had before registration.
void KitchenObjectManager::RegisterContainer(CounterBase* counter) {
    if (counter == nullptr) {
        return;
    }
    PruneCounters();
    if (ListContains(_counters, counter)) {
        return;
    }
    const int count = static_cast<int>(_counters.size());
    // Both callbacks read _counters by slot number up to the count taken above, so the list must
    // not change until the id has been resolved.
    const KitchenGameplayMath::SlotIsLive isLiveAt = [this](int slot) {
        return _counters[static_cast<std::size_t>(slot)].IsAlive();
    };
    const KitchenGameplayMath::SlotId idAt = [this](int slot) {
        const CounterBase* entry = _counters[static_cast<std::size_t>(slot)].Get();
        return entry != nullptr ? entry->containerId : -1;
    };
    const int id = KitchenGameplayMath::ResolveUniqueContainerIdOnRegister(counter->containerId, count, isLiveAt,
                                                                           idAt, _nextContainerId);
    counter->containerId = id;
    // Keeps the next free id above each id handed out. With _nextContainerId at 3, a counter that
    // ends up with id 7 moves it to 8, while one that keeps id 2 leaves it at 3.
    if (id >= _nextContainerId) {
        _nextContainerId = id + 1;
    }
    _counters.emplace_back(counter);
}

void KitchenObjectManager::UnregisterContainer(CounterBase* counter) {
    PruneCounters();
    if (counter != nullptr) {
        RemoveFromList(_counters, counter);
    }
}

bool KitchenObjectManager::IsContainerRegistered(const CounterBase* counter) {
    PruneCounters();
    return counter != nullptr && ListContains(_counters, counter);
}

CounterBase* KitchenObjectManager::GetContainer(int containerId) {
    PruneCounters();
    for (const CounterHandle& handle : _counters) {
        CounterBase* counter = handle.Get();
        if (counter != nullptr && counter->containerId == containerId) {
            return counter;
        }
    }
    return nullptr;
}

std::vector<CounterBase*> KitchenObjectManager::Counters() {
    PruneCounters();
    std::vector<CounterBase*> live;
    for (const CounterHandle& handle : _counters) {
        if (CounterBase* counter = handle.Get()) {
            live.push_back(counter);
        }
    }
    return live;
}

// Empties the registry and starts numbering at 0 again. Counters keep the id they were given until
// they register anew. Off the server it returns quietly, without the warning GuardServer would
// give.
void KitchenObjectManager::ServerClearContainerRegistry() {
    if (!KitchenGameplayMath::MayClearContainerRegistryOnServer(IsServerInitialized())) {
        return;
    }
    _counters.clear();
    _nextContainerId = 0;
}

void KitchenObjectManager::ServerOnPlayerSpawned(KitchenPlayer* player) {
    if (!GuardServer("ServerOnPlayerSpawned") || player == nullptr || ListContains(_players, player)) {
        return;
    }
    _players.emplace_back(player);
}

// Drops what the player was holding before forgetting the player. The hand is found by object id
// and not through _players, so it can still be read after the player has left that list.
void KitchenObjectManager::ServerOnPlayerDespawned(KitchenPlayer* player) {
    if (!GuardServer("ServerOnPlayerDespawned") || player == nullptr) {
        return;
    }
    const int id = player->PlayerObjectId();
    RemoveFromList(_players, player);
    if (KitchenObject* held = GetHeld(player)) {
        MakeFree(held);
    }
    // MakeFree already removes the entry of an item it drops; this also clears one whose item was
    // dead or being destroyed, so a later player with the same id does not inherit it.
    _playerHeld.erase(id);
    _bumpPrevPositions.erase(id);
    _bumpCooldowns.erase(id);
}

KitchenPlayer* KitchenObjectManager::FindPlayerByObjectId(int playerObjectId) const {
    for (const PlayerHandle& handle : _players) {
        KitchenPlayer* player = handle.Get();
        if (player != nullptr && player->PlayerObjectId() == playerObjectId) {
            return player;
        }
    }
    return nullptr;
}

std::vector<KitchenPlayer*> KitchenObjectManager::Players() const {
    std::vector<KitchenPlayer*> live;
    for (const PlayerHandle& handle : _players) {
        if (KitchenPlayer* player = handle.Get()) {
            live.push_back(player);
        }
    }
    return live;
}

// Hands are keyed by the player's object id. An entry whose item no longer exists reads as an
// empty hand, but an item that is being destroyed is still returned, so callers that need a usable
// one also check IsLive.
KitchenObject* KitchenObjectManager::GetHeld(const KitchenPlayer* player) const {
    if (player == nullptr) {
        return nullptr;
    }
    const auto found = _playerHeld.find(player->PlayerObjectId());
    return found != _playerHeld.end() ? found->second.Get() : nullptr;
}

// Counters keep the link to their item and there is no reverse index, so this asks the registered
// counters one by one. An item on an unregistered counter is not found.
CounterBase* KitchenObjectManager::CounterHolding(const KitchenObject* item) {
    if (item == nullptr) {
        return nullptr;
    }
    for (CounterBase* counter : Counters()) {
        if (counter->CurrentObject() == item) {
            return counter;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- places

void KitchenObjectManager::RemoveHeldValue(const KitchenObject* item) {
    // The map is keyed by player, so the item has to be searched for by value. The erase
    // invalidates the iterator, and returning at once relies on an item being in one hand at most.
    for (auto entry = _playerHeld.begin(); entry != _playerHeld.end(); ++entry) {
        if (entry->second.Raw() == item) {
            _playerHeld.erase(entry);
            return;
        }
    }
}

// Takes the item out of every list, hand and registered counter, so that adding it to one place
// afterwards leaves it in just that place. It writes neither State nor HolderId of the item
// itself; the operations that change those set them after this call.
void KitchenObjectManager::DetachFromEverything(KitchenObject* item) {
    RemoveFromList(_freeObjects, item);
    RemoveFromList(_thrownObjects, item);
    RemoveHeldValue(item);
    for (CounterBase* counter : Counters()) {
        if (counter->CurrentObject() == item) {
            counter->ServerClearObject();
            // The counter may only be empty for a moment, as when a combine replaces what stood on
            // it, so the refill is queued for a later frame instead of done here.
            EnqueueAutoFill(counter);
        }
    }
}

// Describes where an item comes from, for the replay hooks: its counter if it has one, else its
// holder, else its position in the world. It must be asked before DetachFromEverything, which
// wipes out the counter link it reads.
KitchenHolderRef KitchenObjectManager::HolderRefOf(KitchenObject* item) {
    KitchenHolderRef origin;
    if (item == nullptr) {
        return origin;
    }
    origin.counter = CounterHolding(item);
    if (origin.counter == nullptr) {
        origin.playerObjectId = item->HolderId.Value();
        if (origin.playerObjectId < 0) {
            origin.hasPosition = true;
            origin.position = item->GetTransform().Position();
        }
    }
    return origin;
}

// Asked before something is removed to make room for a new item. A true answer rules out the known
// obstacles (no running server, no template), but the spawn itself can still fail, so callers also
// check its result.
bool KitchenObjectManager::CanSpawnItems() const {
    const Platform::Netcode::NetworkManager* network = Manager();
    return network != nullptr && network->IsServerStarted() && !kitchenObjectTemplate.empty() &&
           network->HasTemplate(kitchenObjectTemplate);
}

// Makes a networked item that is not yet in any place; the caller must attach or place it, or no
// hand, counter or list will know about it. Returns null without leaving an object behind when any
// step fails.
KitchenObject* KitchenObjectManager::SpawnObject(const ItemTypeId& type, const TokenList& tokens,
                                                 const Vector3& position) {
    if (!GuardServer("SpawnObject")) {
        return nullptr;
    }
    Platform::Netcode::NetworkManager* network = Manager();
    if (!CanSpawnItems()) {
        return nullptr;
    }
    Platform::Netcode::NetworkObject* made =
        network->InstantiatePooled(kitchenObjectTemplate, position, Quaternion::Identity());
    if (made == nullptr) {
        return nullptr;
    }
    KitchenObject* item = made->GetComponent<KitchenObject>();
    if (item == nullptr || !network->Spawn(made, nullptr)) {
        // Spawn may have failed before or after the network took the object in. One that counts as
        // spawned has to leave through the network; otherwise it is a local object and is
        // destroyed directly.
        if (made->IsSpawned()) {
            network->Despawn(made);
        } else {
            Platform::Engine::Object::Destroy(&made->GetGameObject());
        }
        return nullptr;
    }
    item->ServerInitialize(type, tokens);
    // Counted up before use and assigned before the hook runs, so a recorder sees the final id.
    // ReplaySpawn later replaces it with the recorded one.
    ++_nextReplayId;
    item->ReplayId = _nextReplayId;
    KitchenReplayHooks::Current().OnSpawn(*item, position);
    return item;
}

// Refuses when the hand is full, because AttachToPlayer does not check that. With a spawn position
// the item starts there and hops to the hand, as from a dispenser; without one it appears at the
// hold position and no hop is requested.
KitchenObject* KitchenObjectManager::SpawnToPlayer(KitchenPlayer* player, const ItemTypeId& type,
                                                   const TokenList& tokens, std::optional<Vector3> spawnPosition) {
    if (!GuardServer("SpawnToPlayer") || player == nullptr || HasHeld(player)) {
        return nullptr;
    }
    const Vector3 at = spawnPosition.value_or(player->HoldPosition());
    KitchenObject* item = SpawnObject(type, tokens, at);
    if (item == nullptr) {
        return nullptr;
    }
    AttachToPlayer(player, item);
    if (spawnPosition) {
        // Comes after the attach, so the item already has its holder when the hop towards the hand
        // begins.
        item->ServerBeginCarryDispenseHop(*spawnPosition);
    }
    return item;
}

KitchenObject* KitchenObjectManager::SpawnToCounter(int containerId, const ItemTypeId& type,
                                                    const TokenList& tokens) {
    if (!GuardServer("SpawnToCounter")) {
        return nullptr;
    }
    return SpawnToCounter(GetContainer(containerId), type, tokens);
}

KitchenObject* KitchenObjectManager::SpawnToCounter(CounterBase* counter, const ItemTypeId& type,
                                                    const TokenList& tokens) {
    if (!GuardServer("SpawnToCounter") || counter == nullptr || counter->HasObject() || type.empty()) {
        return nullptr;
    }
    // DetachFromEverything and the refill look only at registered counters. An item placed on an
    // unregistered one could not be cleared from it later.
    if (!IsContainerRegistered(counter)) {
        RegisterContainer(counter);
    }
    KitchenObject* item = SpawnObject(type, tokens, counter->HolderPoint().Position());
    if (item == nullptr) {
        return nullptr;
    }
    // The item was put here by the kitchen and not by a player or a throw, so the counter's
    // OnObjectPlaced reaction is left out.
    PlaceOnCounter(item, counter, false);
    return item;
}

KitchenObject* KitchenObjectManager::ReplaceOnCounter(CounterBase* counter, const ItemTypeId& newType,
                                                      const TokenList& tokens) {
    if (!GuardServer("ReplaceOnCounter") || counter == nullptr) {
        return nullptr;
    }
    // The product must be makeable before the item it replaces goes.
    if (newType.empty() || !CanSpawnItems()) {
        return nullptr;
    }
    // Removing without the shrink detaches the old item immediately, so SpawnToCounter finds the
    // counter empty and does not refuse. An empty counter passes null here, which DespawnObject
    // ignores. The refill this queues finds the new product in place next frame and gives up.
    DespawnObject(counter->CurrentObject(), false);
    return SpawnToCounter(counter, newType, tokens);
}

// Puts the item into the player's hand from wherever it was. The caller must know the hand is
// free: the slot is overwritten without asking, and an item already there would lose its only
// entry.
void KitchenObjectManager::AttachToPlayer(KitchenPlayer* player, KitchenObject* item) {
    if (!GuardServer("AttachToPlayer") || player == nullptr || !IsLive(item)) {
        return;
    }
    KitchenReplayHooks& replay = KitchenReplayHooks::Current();
    // Read before the detach, and only when a recording can use it, because the lookup walks the
    // counters.
    const KitchenHolderRef origin = replay.CanRecord() ? HolderRefOf(item) : KitchenHolderRef{};
    DetachFromEverything(item);
    item->ServerSetHeldOrPlaced();
    const int id = player->PlayerObjectId();
    // The holder is written before the state, so the item already names its new holder when it
    // turns to Carried.
    item->HolderId.Set(id);
    item->State.Set(KitchenObjectState::Carried);
    _playerHeld[id] = item;
    PickupDropJuiceObserversRpc.Send(true, item->GetTransform().Position(), id);
    replay.OnAttachToPlayer(*item, *player, origin);
}

// Puts the item on the counter from wherever it was. It does not ask whether the counter is
// occupied; that is for the caller to check. Pass notify as true when the counter should react to
// the arrival through OnObjectPlaced.
void KitchenObjectManager::PlaceOnCounter(KitchenObject* item, CounterBase* counter, bool notify) {
    if (!GuardServer("PlaceOnCounter") || !IsLive(item) || counter == nullptr) {
        return;
    }
    const Transform& target = counter->HolderPoint();
    const Vector3 position = target.Position();
    const Quaternion rotation = target.Rotation();
    // State and holder are kept now because both are overwritten below, while the choice between
    // hop and snap and the broadcast need the old values.
    const KitchenObjectState previousState = item->State.Value();
    const int previousHolder = item->HolderId.Value();
    KitchenReplayHooks& replay = KitchenReplayHooks::Current();
    const KitchenHolderRef origin = replay.CanRecord() ? HolderRefOf(item) : KitchenHolderRef{};

    DetachFromEverything(item);
    item->ServerSetHeldOrPlaced();
    item->ServerPublishRestPose(position, rotation);
    const bool arrived = previousState != KitchenObjectState::OnCounter;
    if (!arrived) {
        // Counter to counter: no hop on the clients, so the server snaps.
        item->GetTransform().SetPositionAndRotation(position, rotation);
    }
    item->State.Set(KitchenObjectState::OnCounter);
    item->HolderId.Set(-1);
    // The former holder's id makes clients squash that player's body. For an item that was not
    // held it is -1, and they play just the drop sound.
    PickupDropJuiceObserversRpc.Send(false, position, previousHolder);
    counter->ServerSetObject(item);
    replay.OnAttachToCounter(*item, *counter, origin, arrived);
    if (notify) {
        // Runs last, when the counter owns the item and its state, pose and record are complete,
        // so a reaction that moves or replaces the item starts from a finished placement.
        counter->OnObjectPlaced(*item);
    }
}

void KitchenObjectManager::ServerPlaceExistingOnCounter(KitchenObject* item, CounterBase* counter) {
    PlaceOnCounter(item, counter, true);
}

// Hands an item from one counter to an empty one without the signs of a placement: no sound or
// squash is sent, OnObjectPlaced is not called, and State and HolderId keep their values. The
// published rest pose is the one the item has now, not the counter's holder point.
void KitchenObjectManager::ServerTransferToCounter(KitchenObject* item, CounterBase* counter) {
    if (!GuardServer("ServerTransferToCounter") || !IsLive(item) || counter == nullptr || counter->HasObject()) {
        return;
    }
    KitchenReplayHooks& replay = KitchenReplayHooks::Current();
    const KitchenHolderRef origin = replay.CanRecord() ? HolderRefOf(item) : KitchenHolderRef{};
    DetachFromEverything(item);
    item->ServerPublishRestPose();
    counter->ServerSetObject(item);
    replay.OnAttachToCounter(*item, *counter, origin, false);
}

bool KitchenObjectManager::TryPickUp(KitchenPlayer* player, KitchenObject* item) {
    if (!GuardServer("TryPickUp") || player == nullptr || !IsLive(item) || HasHeld(player)) {
        return false;
    }
    const float reach = Tuning().pickupMaxDistance;
    // Squared values spare the square root, and height counts too. With a reach of 2, an item 1.5
    // to the side and 1.5 up gives 4.5, more than 4, and is refused.
    if ((player->PlayerPosition() - item->GetTransform().Position()).SqrMagnitude() > reach * reach) {
        return false;
    }
    AttachToPlayer(player, item);
    return true;
}

bool KitchenObjectManager::PickFromCounter(KitchenPlayer* player, CounterBase* counter) {
    if (!GuardServer("PickFromCounter") || player == nullptr || counter == nullptr || !counter->HasObject() ||
        HasHeld(player)) {
        return false;
    }
    // Attaching also clears the counter and queues its refill, so nothing has to be done to the
    // counter here.
    AttachToPlayer(player, counter->CurrentObject());
    return true;
}

bool KitchenObjectManager::PlaceHeldOnCounter(KitchenPlayer* player, CounterBase* counter) {
    if (!GuardServer("PlaceHeldOnCounter")) {
        return false;
    }
    KitchenObject* held = GetHeld(player);
    if (held == nullptr || counter == nullptr || counter->HasObject()) {
        return false;
    }
    PlaceOnCounter(held, counter, true);
    return true;
}

// Removes an item, at once or after a shrink animation. Either way it is detached first, so its
// hand, counter or list slot is free when this returns, even though clients may still see it
// shrinking. Null items and items already being destroyed are ignored.
void KitchenObjectManager::DespawnObject(KitchenObject* item, bool shrink) {
    if (!GuardServer("DespawnObject") || !IsLive(item)) {
        return;
    }
    KitchenReplayHooks::Current().OnDelete(*item, shrink ? "shrink" : "generic");
    DetachFromEverything(item);
    const float duration = config != nullptr ? config->destroyShrinkDuration : ShrinkFallbackSeconds;
    Platform::Netcode::NetworkObject* networkObject = item->GetNetworkObject();
    // A configured duration of zero or less means no animation, so the item takes the immediate
    // path below.
    if (shrink && duration > 0.0f) {
        item->ServerPrepareDestroyVisual();
        DestroyShrinkObserversRpc.Send(RefOf(item), duration);
        // The object must outlast the animation on clients, hence the pad on top. A duration of
        // 0.005 is raised to 0.01 before the pad is added.
        StartRoutine(DespawnAfterShrink(item->ObjectId(), std::max(duration, MinShrinkWaitSeconds) +
                                                              ShrinkDespawnPadSeconds));
        return;
    }
    Platform::Netcode::NetworkManager* network = Manager();
    if (networkObject != nullptr && network != nullptr && network->IsStillSpawned(networkObject)) {
        network->Despawn(networkObject);
    }
}

// Carries the object id across the wait and not a pointer, because the server may stop or the item
// may go in the meantime. Everything is looked up again afterwards.
Platform::Engine::Routine KitchenObjectManager::DespawnAfterShrink(int objectId, float waitSeconds) {
    co_await Platform::Engine::WaitForSecondsRealtime{waitSeconds};
    Platform::Netcode::NetworkManager* network = Manager();
    if (network == nullptr || !network->IsServerStarted()) {
        co_return;
    }
    Platform::Netcode::NetworkObject* networkObject = network->FindServerObject(objectId);
    if (networkObject == nullptr || !network->IsStillSpawned(networkObject)) {
        co_return;
    }
    const KitchenObject* item = networkObject->GetComponent<KitchenObject>();
    // An item found under this id that is not being destroyed is not the one that was shrinking,
    // so it is left alone.
    if (item != nullptr && !item->IsDestroying()) {
        co_return;
    }
    network->Despawn(networkObject);
}

// ---------------------------------------------------------------- combining

void KitchenObjectManager::BroadcastMergeWithoutObject(const Vector3& position) {
    // An empty reference and no tokens make clients play the merge sound and burst at the
    // position, with no item to reveal new parts on. Used where no result item is spawned, as when
    // food is plated.
    AssemblyMergeJuiceObserversRpc.Send(NetObjectRef{}, NullableStringArray::Missing(), false, position);
}

bool KitchenObjectManager::CombineOntoCounter(KitchenPlayer* player, CounterBase* counter) {
    if (!GuardServer("CombineOntoCounter")) {
        return false;
    }
    KitchenObject* held = GetHeld(player);
    if (held == nullptr || counter == nullptr || !counter->HasObject() || !counter->CanBeMergeCounter()) {
        return false;
    }
    // The counter's own setting decides where the result goes: reversed, it ends in the player's
    // hand, otherwise on the counter.
    return TryCombine(counter->CurrentObject(), held, counter, player, counter->IsCombineReverse());
}

bool KitchenObjectManager::CombineFromConveyer(KitchenObject* incoming, CounterBase* counter) {
    if (!GuardServer("CombineFromConveyer") || incoming == nullptr || counter == nullptr || !counter->HasObject() ||
        !counter->CanBeMergeCounter()) {
        return false;
    }
    // No player takes part, so the result can only stay on the counter.
    return TryCombine(counter->CurrentObject(), incoming, counter, nullptr, false);
}

// Plating spawns nothing: the food object lives on with a plate added, and the separate plate item
// is removed. It works with the plate on either side. Carrying food to a plate on a counter, for
// example, leaves the plated food on that counter.
bool KitchenObjectManager::TryPlate(KitchenObject* target, KitchenObject* incoming, CounterBase* counter,
                                    KitchenPlayer* player, bool reverse, const Vector3& effectPosition) {
    KitchenObject* plate = incoming->ObjectType.Value() == PlateItemType ? incoming : target;
    KitchenObject* food = plate == incoming ? target : incoming;
    if (!reverse && counter == nullptr) {
        // Nowhere to put the plated food: leave both as they are.
        return false;
    }
    food->ServerAddPlate();
    // Goes before the food is placed, since it may be the plate that occupies the counter or the
    // hand the food is about to take.
    DespawnObject(plate, false);
    if (!reverse) {
        // Food that is already in this player's hand stays there and only gains the plate, without
        // a second pickup sound.
        PlaceOnCounter(food, counter, true);
    } else if (player != nullptr && GetHeld(player) != food) {
        AttachToPlayer(player, food);
    }
    BroadcastMergeWithoutObject(effectPosition);
    return true;
}

// Merges two items into one by the recipe book. With reverse the result goes to the player's hand,
// which needs a player; otherwise it goes to the counter, which needs a counter. On false both
// inputs are still where they were, so a caller can carry on as if nothing had been tried.
bool KitchenObjectManager::TryCombine(KitchenObject* target, KitchenObject* incoming, CounterBase* counter,
                                      KitchenPlayer* player, bool reverse) {
    if (!GuardServer("TryCombine") || !IsLive(target) || !IsLive(incoming) || target == incoming ||
        recipeBook == nullptr) {
        return false;
    }
    const std::optional<CombineResult> result =
        recipeBook->TryCombine(target->IngredientTokens(), incoming->IngredientTokens());
    if (!result) {
        return false;
    }
    // Taken now because the target is gone by the time the effect is sent.
    const Vector3 effectPosition = target->GetTransform().Position();
    if (result->IsDishCombine()) {
        return TryPlate(target, incoming, counter, player, reverse, effectPosition);
    }

    const ItemTypeId output = result->Output();
    // The result's place must exist and the item be makeable before either
    // input is removed, so a combine that cannot finish loses nothing. A hand
    // that takes the result may hold only one of the inputs.
    KitchenObject* const inHand = reverse ? GetHeld(player) : nullptr;
    // An input in the hand counts as free space, because it is removed before the result arrives.
    // In a bump pickup the hand holds the target, so this is true; a third item in the hand would
    // make it false. The counter test follows the same idea.
    const bool handFree = inHand == nullptr || inHand == target || inHand == incoming;
    const KitchenObject* const onCounter = counter != nullptr ? counter->CurrentObject() : nullptr;
    const bool counterFree = onCounter == nullptr || onCounter == target || onCounter == incoming;
    const bool hasPlace = reverse ? player != nullptr && handFree : counter != nullptr && counterFree;
    if (output.empty() || !hasPlace || !CanSpawnItems()) {
        Platform::Engine::Log::Warning(std::string(LogTag) + "combine to '" + output +
                                       "' refused: the result has nowhere to go");
        return false;
    }
    const TokenList merged = result->Ingredients;
    // What the merge adds to the target's own tokens; clients use it to bring in just those parts
    // on the finished item. It has to be worked out while the target still exists.
    const TokenList newTokens = KitchenMotionMath::MultisetDiffNew(target->IngredientTokens(), merged);
    const bool complete = recipeBook->HaveEnoughIngredientsForVisual(output, merged);
    // The result is made while both inputs still exist: when making it fails
    // the inputs stay where they are and the combine reports failure.
    const Vector3 resultPosition = reverse ? player->HoldPosition() : counter->HolderPoint().Position();
    KitchenObject* made = SpawnObject(output, merged, resultPosition);
    if (made == nullptr) {
        Platform::Engine::Log::Error(std::string(LogTag) + "combine produced '" + output +
                                     "' but result spawn failed");
        return false;
    }
    KitchenReplayHooks::Current().OnCombineCue(target, incoming, output, effectPosition);
    // Both inputs leave before the result is put down, which empties the hand or counter it is
    // meant for. For that short time the new item is in no place at all.
    DespawnObject(incoming, false);
    DespawnObject(target, false);
    if (reverse) {
        AttachToPlayer(player, made);
    } else {
        if (!IsContainerRegistered(counter)) {
            RegisterContainer(counter);
        }
        PlaceOnCounter(made, counter, false);
    }
    // Sent after the result has its place, so the reveal is requested for an item that already
    // belongs to a hand or counter.
    AssemblyMergeJuiceObserversRpc.Send(RefOf(made), NullableStringArray::Of(newTokens), complete, effectPosition);
    return true;
}

// Adds an ingredient that exists only as a name to the item in the player's hand. There are three
// outcomes: held food gains a plate, a held plate is replaced by plated food, or the held item is
// replaced by the merged result. The last two spawn first and touch the hand only once that has
// worked.
bool KitchenObjectManager::TryAddIngredientToHeld(KitchenPlayer* player, const std::string& ingredient) {
    if (!GuardServer("TryAddIngredientToHeld") || recipeBook == nullptr) {
        return false;
    }
    KitchenObject* held = GetHeld(player);
    if (!IsLive(held)) {
        return false;
    }
    const std::optional<CombineResult> result =
        recipeBook->TryCombineWithIngredient(held->IngredientTokens(), ingredient);
    if (!result) {
        return false;
    }
    Vector3 effectPosition = held->GetTransform().Position();
    if (result->IsDishCombine()) {
        if (ingredient == PlateItemType) {
            held->ServerAddPlate();
        } else if (held->ObjectType.Value() == PlateItemType) {
            // The food replaces the plate in the hand; it is made before the
            // plate goes, so a failed spawn leaves the plate in the hand.
            KitchenObject* food = CanSpawnItems() ? SpawnObject(ingredient, {}, player->HoldPosition()) : nullptr;
            if (food == nullptr) {
                Platform::Engine::Log::Warning(std::string(LogTag) + "TryAddIngredientToHeld produced '" +
                                               ingredient + "' but spawn failed");
                return false;
            }
            // Empties the hand for the food, because AttachToPlayer would overwrite the slot
            // without removing the old item.
            DespawnObject(held, false);
            AttachToPlayer(player, food);
            food->ServerAddPlate();
            // The plate's position was noted earlier; the effect should follow the food that took
            // its place.
            effectPosition = food->GetTransform().Position();
        }
        BroadcastMergeWithoutObject(effectPosition);
        return true;
    }

    const ItemTypeId output = result->Output();
    if (output.empty() || !CanSpawnItems()) {
        return false;
    }
    const TokenList merged = result->Ingredients;
    const TokenList newTokens = KitchenMotionMath::MultisetDiffNew(held->IngredientTokens(), merged);
    const bool complete = recipeBook->HaveEnoughIngredientsForVisual(output, merged);
    // Made before the held item goes: a failed spawn keeps the hand as it was.
    KitchenObject* made = SpawnObject(output, merged, player->HoldPosition());
    if (made == nullptr) {
        Platform::Engine::Log::Warning(std::string(LogTag) + "TryAddIngredientToHeld produced '" + output +
                                       "' but spawn failed");
        return false;
    }
    DespawnObject(held, false);
    AttachToPlayer(player, made);
    AssemblyMergeJuiceObserversRpc.Send(RefOf(made), NullableStringArray::Of(newTokens), complete,
                                        made->GetTransform().Position());
    return true;
}

// Turns the held item into a thrown one. A held item sits in no list or counter, so erasing the
// hand entry is all the detaching it needs.
bool KitchenObjectManager::TryThrow(KitchenPlayer* player, const Vector3& origin, const Vector3& direction) {
    if (!GuardServer("TryThrow")) {
        return false;
    }
    KitchenObject* item = GetHeld(player);
    if (!IsLive(item)) {
        return false;
    }
    _playerHeld.erase(player->PlayerObjectId());
    // FindCatcher skips this player, so the thrower does not catch the item again as it leaves the
    // hand.
    item->ThrownById = player->PlayerObjectId();
    // Reported before the launch, so the hook still sees the item as it was in the hand.
    KitchenReplayHooks::Current().OnThrowStart(*item, *player, origin, direction);
    item->ServerStartThrow(origin, direction);
    _thrownObjects.emplace_back(item);
    Telemetry::AnalyticsEvents::TrackItemThrown(player->PlayerObjectId(), false, direction.Magnitude());
    return true;
}

// ---------------------------------------------------------------- the server frame

void KitchenObjectManager::Update() {
    // During playback the recorded events move the items; running these rules as well would move
    // them a second time.
    if (!IsServerInitialized() || KitchenReplayHooks::Current().IsPlayback()) {
        return;
    }
    ProcessDeferredAutoFill();
    // The ticks below read config without checking it, so none of them may run without one.
    // Refilling counters does not need it and has already happened.
    if (config == nullptr) {
        return;
    }
    const float dt = Platform::Engine::Time::DeltaTime();
    // An item that stops flying here joins the loose list and is aged by TickFree in the same
    // frame.
    TickThrown(dt);
    TickFree(dt);
    TickBumpAutoPick(dt);
}

void KitchenObjectManager::TickThrown(float dt) {
    // Walks from the back because catching or freeing an item removes it from this very list. The
    // check inside the loop covers the case where more than one entry has gone and the index now
    // lies past the end.
    for (int i = static_cast<int>(_thrownObjects.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(_thrownObjects.size())) {
            continue;
        }
        KitchenObject* item = _thrownObjects[static_cast<std::size_t>(i)].Get();
        if (!IsLive(item)) {
            _thrownObjects.erase(_thrownObjects.begin() + i);
            continue;
        }
        if (item->AttachCooldown > 0.0f) {
            item->AttachCooldown -= dt;
        }
        if (item->ThrowAttachLockout > 0.0f) {
            item->ThrowAttachLockout -= dt;
        }
        item->ThrownElapsed += dt;
        // Catching comes before the cooldown test, so a player can catch an item while its
        // AttachCooldown still runs.
        if (KitchenPlayer* catcher = FindCatcher(item)) {
            AttachToPlayer(catcher, item);
            continue;
        }
        const bool timedOut = item->ThrownElapsed >= config->throwMaxAirborneSeconds;
        // While the cooldown runs, being at rest is not taken as the end of the throw; only the
        // time limit can end it.
        if (item->AttachCooldown > 0.0f) {
            if (timedOut) {
                MakeFree(item);
            }
            continue;
        }
        // An item lying still on top of a counter stays thrown, which leaves the contact handling
        // a chance to put it on a counter. The time limit frees it if that does not happen.
        if (timedOut || (item->ServerIsResting() && !ThrownRestSupportedByCounter(item))) {
            MakeFree(item);
        }
    }
}

void KitchenObjectManager::TickFree(float dt) {
    // Runs backwards for the same reason as TickThrown: DespawnObject takes the expired item off
    // the list during the walk.
    for (int i = static_cast<int>(_freeObjects.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(_freeObjects.size())) {
            continue;
        }
        KitchenObject* item = _freeObjects[static_cast<std::size_t>(i)].Get();
        if (!IsLive(item)) {
            _freeObjects.erase(_freeObjects.begin() + i);
            continue;
        }
        item->FreeElapsed += dt;
        if (item->FreeElapsed >= config->freeLifeSeconds) {
            DespawnObject(item, true);
        }
    }
}

// ---------------------------------------------------------------- thrown and loose items

KitchenPlayer* KitchenObjectManager::FindCatcher(const KitchenObject* item) const {
    // A player catches with a free hand and when the item is inside an upright cylinder around the
    // feet. Players are tried in list order, so when two could catch it the earlier one gets it,
    // even if the other is nearer.
    if (item == nullptr || config == nullptr) {
        return nullptr;
    }
    const Vector3 at = item->GetTransform().Position();
    const float radiusSq = config->catchRadius * config->catchRadius;
    for (const PlayerHandle& handle : _players) {
        const KitchenPlayer* player = handle.Get();
        if (player == nullptr || HasHeld(player) || player->PlayerObjectId() == item->ThrownById) {
            continue;
        }
        const Vector3 feet = player->PlayerPosition();
        const float rise = at.y - feet.y;
        // The height band reaches from a little below the feet to a little above the capsule, so
        // an item passing well overhead is not caught.
        if (rise < -CatchBandBelow || rise > config->capsuleHeight + CatchBandAboveCapsule) {
            continue;
        }
        const float dx = at.x - feet.x;
        const float dz = at.z - feet.z;
        // Height is left out here, as the band has dealt with it. With a radius of 1, offsets of
        // 0.6 and 0.8 give 0.36 + 0.64 = 1, which still counts as a catch.
        if (dx * dx + dz * dz <= radiusSq) {
            return const_cast<KitchenPlayer*>(player);
        }
    }
    return nullptr;
}

KitchenGameplayMath::ThrowCounterKind KitchenObjectManager::ThrowKindOf(const CounterBase* counter) {
    return counter != nullptr ? counter->ThrowKind() : KitchenGameplayMath::ThrowCounterKind::Default;
}

// Tells whether an empty counter would take this item; auto-fill uses the same rule as throws.
// Plated food has a recipe match only at an oven, while unplated food is asked against whatever
// action the station has. Without a recipe book both recipe answers are false and the counter's
// kind and action decide.
bool KitchenObjectManager::ThrowAcceptsEmpty(const CounterBase* counter, const KitchenObject* item) const {
    if (counter == nullptr || item == nullptr) {
        return false;
    }
    const KitchenGameplayMath::ThrowCounterKind kind = ThrowKindOf(counter);
    const KitchenActionType action = counter->StationAction();
    const ItemTypeId type = item->ObjectType.Value();
    const bool plated = item->HasPlate();
    bool recipeAllows = false;
    if (recipeBook != nullptr) {
        recipeAllows = plated ? action == KitchenActionType::Oven && recipeBook->Can(type, action)
                              : recipeBook->Can(type, action);
    }
    const bool ovenHasEnough = action == KitchenActionType::Oven && recipeBook != nullptr &&
                               recipeBook->HaveEnoughIngredients(type, item->IngredientTokens());
    return KitchenGameplayMath::CounterAcceptsThrownEmpty(kind, action, recipeAllows, ovenHasEnough);
}

// Ends a throw when the flying body touches a counter. The touched counter is where the search
// starts, but another one near the item may be chosen, so each registered counter is rated first.
// Contacts with a wall or the floor come in as null and change nothing.
void KitchenObjectManager::ServerResolveThrowContact(KitchenObject* item, CounterBase* contactCounter) {
    if (!GuardServer("ServerResolveThrowContact") || !IsLive(item) || recipeBook == nullptr ||
        KitchenReplayHooks::Current().IsPlayback() || item->State.Value() != KitchenObjectState::Thrown ||
        item->ThrowAttachLockout > 0.0f || contactCounter == nullptr) {
        return;
    }
    const std::vector<CounterBase*> counters = Counters();
    std::vector<KitchenGameplayMath::ThrowAttachCandidate> candidates;
    int contactIndex = -1;
    for (std::size_t i = 0; i < counters.size(); ++i) {
        CounterBase* counter = counters[i];
        if (counter == contactCounter) {
            contactIndex = static_cast<int>(i);
        }
        KitchenGameplayMath::ThrowAttachCandidate candidate;
        candidate.HolderPosition = counter->HolderPoint().Position();
        candidate.HasObject = counter->HasObject();
        if (candidate.HasObject) {
            // Only asks the recipe book whether the two would combine; the merge itself is done
            // once a counter has been chosen.
            candidate.CanMerge = counter->CanBeMergeCounter() &&
                                 recipeBook->TryCombine(counter->CurrentObject()->IngredientTokens(),
                                                        item->IngredientTokens())
                                     .has_value();
        } else {
            candidate.AcceptsEmpty = ThrowAcceptsEmpty(counter, item);
        }
        // One candidate is added per counter, in the same order, because the chosen index is used
        // to look up the counter below.
        candidates.push_back(candidate);
    }
    // The touched counter is not registered with this manager, so there is no starting point for
    // the choice and the item flies on.
    if (contactIndex < 0) {
        return;
    }
    const int chosenIndex = KitchenGameplayMath::SelectNearestCounterAfterContact(item->GetTransform().Position(),
                                                                                  contactIndex, candidates);
    if (chosenIndex < 0 || chosenIndex >= static_cast<int>(counters.size())) {
        return;
    }
    CounterBase* chosen = counters[static_cast<std::size_t>(chosenIndex)];
    // Set before the item is moved, so further contacts are ignored for now. If the merge below
    // does not go through, the item remains thrown and may try again once TickThrown has counted
    // this down.
    item->ThrowAttachLockout = KitchenGameplayMath::ThrowAttachCooldownSeconds;
    item->ThrownElapsed = -1.0f;
    if (chosen->HasObject()) {
        KitchenReplayHooks::Current().OnThrowResolve(*item, "merge_counter", *chosen);
        TryCombine(chosen->CurrentObject(), item, chosen, nullptr, false);
        return;
    }
    KitchenReplayHooks::Current().OnThrowResolve(*item, "attach_counter", *chosen);
    PlaceOnCounter(item, chosen, true);
}

std::optional<KitchenRayHit> KitchenObjectManager::FindSupport(const KitchenObject* item) {
    if (item == nullptr) {
        return std::nullopt;
    }
    if (!item->IsServerInitialized()) {
        WarnServerNotActive("KitchenObjectManager.FindSupport");
        return std::nullopt;
    }
    const Vector3 at = item->GetTransform().Position();
    // The probe starts above the item, so a surface level with the item's own position is still
    // hit from above.
    return IKitchenPhysics::ProbeDown(Vector3(at.x, at.y + SupportProbeLift, at.z), SupportProbeLength);
}

bool KitchenObjectManager::ThrownRestSupportedByCounter(const KitchenObject* item) {
    const std::optional<KitchenRayHit> hit = FindSupport(item);
    return hit && hit->counter != nullptr;
}

// Finds where an item may lie loose. Off a counter it stays where it is; above one it is moved
// beside it, since a loose item should not look as if it were placed there.
Platform::Engine::Vector3 KitchenObjectManager::FreeRestFor(const KitchenObject* item) const {
    Vector3 rest = item->GetTransform().Position();
    const std::optional<KitchenRayHit> below =
        IKitchenPhysics::ProbeDown(Vector3(rest.x, rest.y + SupportProbeLift, rest.z), SupportProbeLength);
    if (!below || below->counter == nullptr) {
        return rest;
    }
    const Vector3 holder = below->counter->HolderPoint().Position();
    // Kept as the answer for an item hemmed in by counters, when none of the four directions is
    // clear.
    const Vector3 firstChoice = KitchenGameplayMath::RelocateRestOffCounter(
        rest, holder, RelocatedRestHeight, KitchenGameplayMath::CounterTileHalf,
        KitchenGameplayMath::FreeObjectMinSeparation, 0);
    // Tries the sides in quarter turns, beginning with the one already worked out above, and takes
    // the first that does not lead onto another counter. A probe that hits nothing counts as clear
    // too.
    for (int quarterTurns = 0; quarterTurns < 4; ++quarterTurns) {
        const Vector3 candidate = KitchenGameplayMath::RelocateRestOffCounter(
            rest, holder, RelocatedRestHeight, KitchenGameplayMath::CounterTileHalf,
            KitchenGameplayMath::FreeObjectMinSeparation, quarterTurns);
        const std::optional<KitchenRayHit> probe = IKitchenPhysics::ProbeDown(
            Vector3(candidate.x, candidate.y + RelocationProbeLift, candidate.z), RelocationProbeLength);
        if (!probe || probe->counter == nullptr) {
            return candidate;
        }
    }
    return firstChoice;
}

// Makes an item loose where it is now: it is moved off a counter, kept apart from other loose
// items, and added to the list that ages it. Despawned players' items, ended throws and replays
// all come through here.
void KitchenObjectManager::MakeFree(KitchenObject* item) {
    if (!GuardServer("MakeFree") || !IsLive(item)) {
        return;
    }
    DetachFromEverything(item);
    item->HolderId.Set(-1);
    Vector3 rest = FreeRestFor(item);
    item->GetTransform().SetPosition(rest);

    std::vector<Vector3> others;
    for (const ItemHandle& handle : _freeObjects) {
        const KitchenObject* other = handle.Get();
        if (other != nullptr && other != item) {
            others.push_back(other->GetTransform().Position());
        }
    }
    const Vector3 separated =
        KitchenGameplayMath::SeparateFreeRestPosition(rest, others, KitchenGameplayMath::FreeObjectMinSeparation);
    // Shifts too small to see are dropped, so the item is not moved for them.
    if ((separated - rest).SqrMagnitude() > FreeRestMoveMinSq) {
        rest = separated;
        item->GetTransform().SetPosition(rest);
    }
    item->ServerBecomeFree();
    item->State.Set(KitchenObjectState::Free);
    _freeObjects.emplace_back(item);
    KitchenReplayHooks::Current().OnFree(*item);
    // Runs with the new item already counted. With a limit of 0, the item just freed is itself
    // shrunk away at once.
    EnforceFreeLimit();
}

// Shrinks away the longest-lying items until the list fits the limit. With a limit of 2 and items
// that have lain for 5, 9 and 1 seconds, the one at 9 goes. A negative limit is treated as 0.
void KitchenObjectManager::EnforceFreeLimit() {
    if (!GuardServer("EnforceFreeLimit")) {
        return;
    }
    const int limit = config != nullptr ? config->freeObjectLimit : FreeLimitFallback;
    while (static_cast<int>(_freeObjects.size()) > std::max(limit, 0)) {
        // Dead entries take up room in the list, so one at the front is dropped before a real item
        // is given up for it.
        if (!_freeObjects.front().IsAlive()) {
            _freeObjects.erase(_freeObjects.begin());
            continue;
        }
        KitchenObject* oldest = nullptr;
        for (const ItemHandle& handle : _freeObjects) {
            KitchenObject* candidate = handle.Get();
            if (candidate != nullptr && (oldest == nullptr || candidate->FreeElapsed > oldest->FreeElapsed)) {
                oldest = candidate;
            }
        }
        if (oldest == nullptr) {
            _freeObjects.clear();
            return;
        }
        const std::size_t before = _freeObjects.size();
        DespawnObject(oldest, true);
        if (_freeObjects.size() == before) {
            // Already on its way out: take it off the list so the loop ends.
            RemoveFromList(_freeObjects, oldest);
        }
    }
}

// Queues an emptied counter at most once: the set answers whether it is waiting, the schedule
// holds the frame it is due. Emptied in frame 100, it is looked at from frame 101 on, when the
// move that emptied it has finished.
void KitchenObjectManager::EnqueueAutoFill(CounterBase* counter) {
    if (counter == nullptr) {
        return;
    }
    const CounterHandle handle(counter);
    if (_autoFillQueued.count(handle) != 0) {
        return;
    }
    _autoFillQueued.insert(handle);
    _autoFillSchedule.emplace_back(handle, Platform::Engine::Time::FrameCount() + 1);
}

// Collects the due counters before filling any, because placing an item can empty another counter
// and add to the schedule while it is being walked. A counter leaves the queue before its attempt,
// so it can be queued again.
void KitchenObjectManager::ProcessDeferredAutoFill() {
    if (!GuardServer("ProcessDeferredAutoFill")) {
        return;
    }
    const int frame = Platform::Engine::Time::FrameCount();
    std::vector<CounterHandle> due;
    for (auto entry = _autoFillSchedule.begin(); entry != _autoFillSchedule.end();) {
        if (frame >= entry->second) {
            due.push_back(entry->first);
            _autoFillQueued.erase(entry->first);
            entry = _autoFillSchedule.erase(entry);
        } else {
            ++entry;
        }
    }
    for (const CounterHandle& handle : due) {
        TryAutoFillCounter(handle.Get());
    }
}

// Moves the nearest loose item onto an emptied counter if it would accept it. A frame or more has
// passed since the request, so the counter is checked again here: it may be filled, unregistered
// or gone by now.
void KitchenObjectManager::TryAutoFillCounter(CounterBase* counter) {
    if (!GuardServer("TryAutoFillCounter") || counter == nullptr || !IsContainerRegistered(counter) ||
        counter->HasObject()) {
        return;
    }
    // The two lists are filled side by side, so the index picked from the positions also names the
    // item.
    _autoFillCandidatePositions.clear();
    _autoFillCandidateObjects.clear();
    for (const ItemHandle& handle : _freeObjects) {
        KitchenObject* item = handle.Get();
        if (IsLive(item) && item->State.Value() == KitchenObjectState::Free) {
            _autoFillCandidateObjects.push_back(item);
            _autoFillCandidatePositions.push_back(item->GetTransform().Position());
        }
    }
    const int picked = KitchenGameplayMath::SelectNearestFreeForAutoFill(
        counter->HolderPoint().Position(), _autoFillCandidatePositions, KitchenGameplayMath::AutoFillMaxDistanceSq);
    if (picked < 0 || picked >= static_cast<int>(_autoFillCandidateObjects.size())) {
        return;
    }
    KitchenObject* item = _autoFillCandidateObjects[static_cast<std::size_t>(picked)];
    // Acceptance is asked only for the nearest item. If the counter refuses that one, it stays
    // empty and farther items are not tried.
    if (IsLive(item) && ListContains(_freeObjects, item) && item->State.Value() == KitchenObjectState::Free &&
        ThrowAcceptsEmpty(counter, item)) {
        PlaceOnCounter(item, counter, true);
    }
}

// Picks up loose items that players run into. An item must be in range and the gap must be closing
// fast enough, judged from the positions of this frame and the last, so standing next to an item
// does not collect it.
void KitchenObjectManager::TickBumpAutoPick(float dt) {
    if (!GuardServer("TickBumpAutoPick")) {
        return;
    }
    const BalanceConfig& tuning = Tuning();
    for (KitchenPlayer* player : Players()) {
        const int id = player->PlayerObjectId();
        const Vector3 position = player->PlayerPosition();
        const auto previousEntry = _bumpPrevPositions.find(id);
        const std::optional<Vector3> previous =
            previousEntry != _bumpPrevPositions.end() ? std::optional<Vector3>(previousEntry->second)
                                                      : std::nullopt;
        // Stored before any of the skips below, so that when a cooldown ends the comparison is
        // with the last frame and not with a place left long ago.
        _bumpPrevPositions[id] = position;

        float& cooldown = _bumpCooldowns[id];
        // With 0.3 left and a frame of 0.1 the player waits with 0.2; with 0.05 left the cooldown
        // ends and the bump is tested in this same frame.
        if (cooldown - dt > 0.0f) {
            cooldown -= dt;
            continue;
        }
        cooldown = 0.0f;
        // A player seen for the first time has no movement to measure yet.
        if (!previous) {
            continue;
        }
        KitchenObject* bumped = nullptr;
        for (const ItemHandle& handle : _freeObjects) {
            KitchenObject* item = handle.Get();
            if (!IsLive(item) || item->State.Value() != KitchenObjectState::Free) {
                continue;
            }
            const Vector3 itemPosition = item->GetTransform().Position();
            if (KitchenGameplayMath::IsWithinBumpRange(position, itemPosition, tuning.bumpPickRadius) &&
                KitchenGameplayMath::IsClosingOnItem(position, *previous, itemPosition, item->BumpPrevPosition, dt,
                                                     KitchenGameplayMath::BumpMinClosingSpeed)) {
                // The first match in list order wins, not the nearest. The walk must end before
                // the item is moved, as attaching or combining changes the list being walked.
                bumped = item;
                break;
            }
        }
        if (bumped == nullptr) {
            continue;
        }
        if (KitchenObject* held = GetHeld(player)) {
            // A full hand tries to merge the item into what it holds, with the result staying in
            // the hand. Only a success starts the cooldown, so a pair without a recipe is simply
            // tested again next frame.
            if (TryCombine(held, bumped, nullptr, player, true)) {
                _bumpCooldowns[id] = tuning.bumpPickCooldown;
            }
        } else {
            AttachToPlayer(player, bumped);
            _bumpCooldowns[id] = tuning.bumpPickCooldown;
        }
    }
    // Updated once all players are done, so each of them measures against the same earlier item
    // position.
    for (const ItemHandle& handle : _freeObjects) {
        if (KitchenObject* item = handle.Get()) {
            item->BumpPrevPosition = item->GetTransform().Position();
        }
    }
}

// ---------------------------------------------------------------- sinks

bool KitchenObjectManager::IsPlateBearing(const KitchenObject* item) {
    return IsLive(item) && (item->ObjectType.Value() == PlateItemType || item->HasPlate());
}

// Adds up the plates that are out in the kitchen, both as plate items and under food. An item is
// in one place at a time, so walking hands, lists and counters does not count it twice. Sinks are
// left out here; their stock is a number of its own, which CountOtherSinksPlateStock reads.
int KitchenObjectManager::CountPlatesInWorld() {
    if (!GuardServer("CountPlatesInWorld")) {
        return 0;
    }
    int plates = 0;
    for (const auto& [id, handle] : _playerHeld) {
        plates += IsPlateBearing(handle.Get()) ? 1 : 0;
    }
    for (const ItemHandle& handle : _freeObjects) {
        plates += IsPlateBearing(handle.Get()) ? 1 : 0;
    }
    for (const ItemHandle& handle : _thrownObjects) {
        plates += IsPlateBearing(handle.Get()) ? 1 : 0;
    }
    for (CounterBase* counter : Counters()) {
        if (!counter->IsSink()) {
            plates += IsPlateBearing(counter->CurrentObject()) ? 1 : 0;
        }
    }
    return plates;
}

int KitchenObjectManager::CountOtherSinksPlateStock(const CounterBase* except) {
    if (!GuardServer("CountOtherSinksPlateStock")) {
        return 0;
    }
    int stock = 0;
    for (CounterBase* counter : GetSinksSortedByContainerId()) {
        if (counter == except) {
            continue;
        }
        const KitchenGameplayMath::PlateCounts counts = counter->SinkPlateStock();
        // A negative count adds nothing: 3 clean and -1 dirty plates give 3.
        stock += std::max(counts.Clean, 0) + std::max(counts.Dirty, 0);
    }
    return stock;
}

std::vector<CounterBase*> KitchenObjectManager::GetSinksSortedByContainerId() {
    if (!GuardServer("GetSinksSortedByContainerId")) {
        return {};
    }
    std::vector<CounterBase*> sinks;
    for (CounterBase* counter : Counters()) {
        if (counter->IsSink()) {
            sinks.push_back(counter);
        }
    }
    // Ordering by id and not by registration gives each sink a fixed rank, which IndexAmongSinks
    // reports.
    std::stable_sort(sinks.begin(), sinks.end(),
                     [](const CounterBase* a, const CounterBase* b) { return a->containerId < b->containerId; });
    return sinks;
}

int KitchenObjectManager::IndexAmongSinks(const CounterBase* sink) {
    if (!GuardServer("IndexAmongSinks") || sink == nullptr) {
        return 0;
    }
    const std::vector<CounterBase*> sinks = GetSinksSortedByContainerId();
    const auto found = std::find(sinks.begin(), sinks.end(), sink);
    // An unknown sink gets 0, the same as the first one, so the result does not prove that the
    // sink is registered.
    return found != sinks.end() ? static_cast<int>(found - sinks.begin()) : 0;
}

// Gives every sink its starting plates anew. Exactly which one is primary is resolved from the ids
// alone, and each sink is told whether it is that one.
void KitchenObjectManager::ServerReseedAllSinkPlateStock() {
    if (!GuardServer("ServerReseedAllSinkPlateStock")) {
        return;
    }
    const std::vector<CounterBase*> sinks = GetSinksSortedByContainerId();
    if (sinks.empty()) {
        return;
    }
    std::vector<int> ids;
    for (const CounterBase* sink : sinks) {
        ids.push_back(sink->containerId);
    }
    const int primaryId = KitchenGameplayMath::ResolvePrimarySinkContainerId(ids);
    for (CounterBase* counter : sinks) {
        counter->ServerApplySharedPlateSeed(counter->containerId == primaryId);
    }
}

// ---------------------------------------------------------------- replay playback

KitchenObject* KitchenObjectManager::FindByReplayId(int replayId) const {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    // Negative ids mean that an item has none, so they are not searched for; otherwise any item
    // without an id would match.
    if (replayId < 0 || runtime == nullptr) {
        return nullptr;
    }
    // Searches all existing items and not this manager's lists, so it also finds one that is in no
    // place yet. Items of other peers in the process are passed over.
    for (KitchenObject* item : runtime->FindObjectsOfType<KitchenObject>()) {
        if (item->Manager() == Manager() && item->ReplayId == replayId && !item->IsDestroying()) {
            return item;
        }
    }
    return nullptr;
}

KitchenObject* KitchenObjectManager::ReplaySpawn(const ItemTypeId& type, const TokenList& tokens,
                                                 const Vector3& position, int replayId) {
    if (!GuardServer("ReplaySpawn") || kitchenObjectTemplate.empty() || type.empty()) {
        return nullptr;
    }
    KitchenObject* item = SpawnObject(type, tokens, position);
    if (item != nullptr) {
        // Later recorded events name the item by this id, so it replaces the one SpawnObject has
        // just counted out.
        item->ReplayId = replayId;
    }
    return item;
}

void KitchenObjectManager::ReplayAttachToPlayer(KitchenPlayer* ghost, KitchenObject* item) {
    // An attach that repeats the current state is ignored, so it does not play the pickup effects
    // again.
    if (!GuardServer("ReplayAttachToPlayer") || ghost == nullptr || item == nullptr || GetHeld(ghost) == item) {
        return;
    }
    AttachToPlayer(ghost, item);
}

// Puts an item on a counter as recorded. Only counters that run their own tick during playback are
// told of the arrival.
void KitchenObjectManager::ReplayPlaceOnCounter(KitchenObject* item, CounterBase* counter, bool snap) {
    if (!GuardServer("ReplayPlaceOnCounter") || !IsLive(item) || counter == nullptr ||
        counter->CurrentObject() == item) {
        return;
    }
    // Moves the item there and marks it as OnCounter in advance. PlaceOnCounter then takes it for
    // a move between counters and snaps it instead of treating it as an arrival.
    if (snap) {
        const Transform& target = counter->HolderPoint();
        DetachFromEverything(item);
        item->ServerSetHeldOrPlaced();
        item->ServerPublishRestPose(target.Position(), target.Rotation());
        item->GetTransform().SetPositionAndRotation(target.Position(), target.Rotation());
        item->HolderId.Set(-1);
        item->State.Set(KitchenObjectState::OnCounter);
    }
    PlaceOnCounter(item, counter, counter->RunsLocalTickInReplay());
}

void KitchenObjectManager::ReplayDespawn(KitchenObject* item, bool shrink) {
    if (!GuardServer("ReplayDespawn")) {
        return;
    }
    DespawnObject(item, shrink);
}

void KitchenObjectManager::ReplayMakeFree(KitchenObject* item, const Vector3& position, float yawDegrees) {
    if (!GuardServer("ReplayMakeFree") || !IsLive(item)) {
        return;
    }
    item->ServerSetHeldOrPlaced();
    // The pose goes first because MakeFree works from the item's current position. It may still
    // shift the item off a counter or away from its neighbours.
    item->GetTransform().SetPositionAndRotation(position, Quaternion::Euler(0.0f, yawDegrees, 0.0f));
    MakeFree(item);
}

void KitchenObjectManager::ReplayStartThrow(KitchenObject* item, KitchenPlayer* thrower, const Vector3& origin,
                                            const Vector3& direction) {
    if (!GuardServer("ReplayStartThrow") || !IsLive(item)) {
        return;
    }
    // Unlike in TryThrow, the item need not be in a hand when playback throws it, so it is removed
    // from every possible place.
    DetachFromEverything(item);
    item->ThrownById = thrower != nullptr ? thrower->PlayerObjectId() : -1;
    item->ServerStartThrow(origin, direction);
    _thrownObjects.emplace_back(item);
}

void KitchenObjectManager::ReplaySetIngredients(KitchenObject* item, const TokenList& tokens) {
    if (!GuardServer("ReplaySetIngredients") || !IsLive(item)) {
        return;
    }
    item->ServerSetIngredientsForReplay(tokens);
}

void KitchenObjectManager::ReplayPlayMergeJuice(const Vector3& position) {
    if (!GuardServer("ReplayPlayMergeJuice")) {
        return;
    }
    BroadcastMergeWithoutObject(position);
}

// Removes this server's items at once, without shrinking. Registered counters, players and the
// running replay id are kept.
void KitchenObjectManager::ReplayClearAllObjects() {
    if (!GuardServer("ReplayClearAllObjects")) {
        return;
    }
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime != nullptr) {
        for (KitchenObject* item : runtime->FindObjectsOfType<KitchenObject>()) {
            if (item->Manager() == Manager() && item->IsServerInitialized()) {
                DespawnObject(item, false);
            }
        }
    }
    _freeObjects.clear();
    _thrownObjects.clear();
    _playerHeld.clear();
    // Emptying the counters above has queued refills for them, and these are dropped along with
    // any older ones.
    _autoFillQueued.clear();
    _autoFillSchedule.clear();
}

// ---------------------------------------------------------------- diagnostics

std::string KitchenObjectManager::ServerDebugState() {
    if (!GuardServer("ServerDebugState")) {
        return {};
    }
    int holding = 0;
    const std::vector<CounterBase*> counters = Counters();
    for (const CounterBase* counter : counters) {
        holding += counter->HasObject() ? 1 : 0;
    }
    return "thrown=" + std::to_string(_thrownObjects.size()) + " free=" + std::to_string(_freeObjects.size()) +
           " held=" + std::to_string(_playerHeld.size()) + " counterObjs=" + std::to_string(holding) + "/" +
           std::to_string(counters.size());
}

std::vector<KitchenObject*> KitchenObjectManager::FreeObjects() const {
    std::vector<KitchenObject*> items;
    for (const ItemHandle& handle : _freeObjects) {
        if (KitchenObject* item = handle.Get()) {
            items.push_back(item);
        }
    }
    return items;
}

std::vector<KitchenObject*> KitchenObjectManager::ThrownObjects() const {
    std::vector<KitchenObject*> items;
    for (const ItemHandle& handle : _thrownObjects) {
        if (KitchenObject* item = handle.Get()) {
            items.push_back(item);
        }
    }
    return items;
}

// ---------------------------------------------------------------- broadcasts, every client

void KitchenObjectManager::OnDestroyShrink(const NetObjectRef& itemRef, float duration) {
    // The item may already be gone on this client, and then there is nothing left to shrink.
    Platform::Netcode::NetworkObject* found = ResolveObject(itemRef);
    if (found == nullptr) {
        return;
    }
    KitchenObject* item = found->GetComponent<KitchenObject>();
    Transform& visual = item != nullptr ? item->VisualRoot() : found->GetTransform();
    if (item != nullptr) {
        // Marks the item before the animation starts, so this client also treats it as on its way
        // out.
        item->MarkDestroyingLocal();
    }
    KitchenFeelHooks::Current().PlayDestroyShrink(visual, duration);
}

void KitchenObjectManager::OnPickupDropJuice(bool isPickup, const Vector3& position, std::int32_t playerObjectId) {
    KitchenFeelHooks& feel = KitchenFeelHooks::Current();
    feel.PlayCueAt(isPickup ? KitchenCue::FoodPickup : KitchenCue::FoodDrop, position);
    // An item that was in no hand has no player to animate, so the sound is all there is.
    if (playerObjectId < 0) {
        return;
    }
    if (isPickup) {
        feel.SquashPickupBody(playerObjectId);
    } else {
        feel.SquashPlaceBody(playerObjectId);
    }
}

// The sound and burst play for every merge. The reveal of new parts needs a result item that this
// client can resolve, which a plating broadcast does not carry.
void KitchenObjectManager::OnAssemblyMergeJuice(const NetObjectRef& resultRef,
                                                const std::vector<std::string>& newTokens, bool complete,
                                                const Vector3& position) {
    KitchenFeelHooks& feel = KitchenFeelHooks::Current();
    feel.PlayCue(KitchenCue::Merge);
    feel.SpawnBurst(MergeBurstCount, position + Vector3(0.0f, MergeBurstLift, 0.0f), MergeBurstLifetime,
                    MergeBurstSpeed);
    Platform::Netcode::NetworkObject* found = ResolveObject(resultRef);
    KitchenObject* result = found != nullptr ? found->GetComponent<KitchenObject>() : nullptr;
    if (result != nullptr) {
        result->PresentationPlayAssemblyJuice(newTokens, complete);
    }
}

}  // namespace Hobnook::Gameplay::Kitchen
