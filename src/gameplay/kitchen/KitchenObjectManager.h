#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/kitchen/IKitchenPhysics.h"
#include "gameplay/kitchen/ItemTypeId.h"
#include "gameplay/kitchen/KitchenGameplayMath.h"
#include "gameplay/kitchen/NullableStringArray.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "platform/netcode/NetObjectRef.h"
#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/ObserversRpc.h"

namespace Platform::Netcode {
class NetworkManager;
}

namespace Hobnook::Gameplay::Kitchen {

class BalanceConfig;
class CounterBase;
class KitchenObject;
class KitchenObjectCatalog;
class KitchenPlayer;
class RecipeBook;
struct KitchenHolderRef;

// The server's single authority over where every kitchen item is: in a
// player's hand, on a counter, loose on the floor or in flight. Every move
// goes through it, and every move first takes the item out of wherever it
// was, so an item is in at most one place. Each server frame it also ages
// thrown and loose items, lets players catch throws, settles them, expires
// and limits loose items, refills emptied counters from loose items nearby,
// and lets players pick items up by walking into them. Clients only run its
// three broadcasts, which drive sounds and squash effects.
//
// One manager per peer's scene; in a process running several peers (tests)
// each network manager has its own.
class KitchenObjectManager : public Platform::Netcode::NetworkBehaviour {
public:
    using Vector3 = Platform::Engine::Vector3;
    using Quaternion = Platform::Engine::Quaternion;
    using NetObjectRef = Platform::Netcode::NetObjectRef;

    static constexpr float ShrinkFallbackSeconds = 0.25f;
    static constexpr float ShrinkDespawnPadSeconds = 0.05f;
    static constexpr int FreeLimitFallback = 7;
    static constexpr float CatchBandBelow = 0.2f;
    static constexpr float CatchBandAboveCapsule = 0.5f;
    static constexpr float SupportProbeLift = 0.1f;
    static constexpr float SupportProbeLength = 2.0f;
    static constexpr float RelocationProbeLift = 0.5f;
    static constexpr float RelocationProbeLength = 1.0f;
    static constexpr float RelocatedRestHeight = 0.115f;

    // Scene references.
    const BalanceConfig* config = nullptr;
    const KitchenObjectCatalog* catalog = nullptr;
    const RecipeBook* recipeBook = nullptr;
    // Name of the registered network template every item spawn instantiates.
    std::string kitchenObjectTemplate;

    // Broadcasts, in this order.
    Platform::Netcode::ObserversRpc<NetObjectRef, float> DestroyShrinkObserversRpc{
        this, "DestroyShrinkObserversRpc",
        [this](const NetObjectRef& item, const float& duration) { OnDestroyShrink(item, duration); }};
    Platform::Netcode::ObserversRpc<bool, Vector3, std::int32_t> PickupDropJuiceObserversRpc{
        this, "PickupDropJuiceObserversRpc",
        [this](const bool& isPickup, const Vector3& position, const std::int32_t& playerObjectId) {
            OnPickupDropJuice(isPickup, position, playerObjectId);
        }};
    // Broadcasts without a result item carry no token array at all (-1 on the wire).
    Platform::Netcode::ObserversRpc<NetObjectRef, NullableStringArray, bool, Vector3>
        AssemblyMergeJuiceObserversRpc{
            this, "AssemblyMergeJuiceObserversRpc",
            [this](const NetObjectRef& result, const NullableStringArray& newTokens, const bool& complete,
                   const Vector3& position) { OnAssemblyMergeJuice(result, newTokens.items, complete, position); }};

    // The first live manager, and the one of a given peer.
    static KitchenObjectManager* Instance();
    static KitchenObjectManager* ForNetwork(const Platform::Netcode::NetworkManager* network);

    ~KitchenObjectManager() override;
    void Awake() override;
    void OnStartNetwork() override;
    void OnStartServer() override;
    void Update() override;
    void OnDestroy() override;

    const RecipeBook* Recipes() const { return recipeBook; }

    // ---- registry and players ----
    void RegisterContainer(CounterBase* counter);
    void UnregisterContainer(CounterBase* counter);
    bool IsContainerRegistered(const CounterBase* counter);
    CounterBase* GetContainer(int containerId);
    std::vector<CounterBase*> Counters();
    void ServerClearContainerRegistry();
    void ServerOnPlayerSpawned(KitchenPlayer* player);
    void ServerOnPlayerDespawned(KitchenPlayer* player);
    KitchenPlayer* FindPlayerByObjectId(int playerObjectId) const;
    std::vector<KitchenPlayer*> Players() const;
    KitchenObject* GetHeld(const KitchenPlayer* player) const;
    bool HasHeld(const KitchenPlayer* player) const { return GetHeld(player) != nullptr; }
    CounterBase* CounterHolding(const KitchenObject* item);

    // ---- placement ----
    KitchenObject* SpawnObject(const ItemTypeId& type, const TokenList& tokens, const Vector3& position);
    KitchenObject* SpawnToPlayer(KitchenPlayer* player, const ItemTypeId& type, const TokenList& tokens,
                                 std::optional<Vector3> spawnPosition = std::nullopt);
    KitchenObject* SpawnToCounter(int containerId, const ItemTypeId& type, const TokenList& tokens);
    KitchenObject* SpawnToCounter(CounterBase* counter, const ItemTypeId& type, const TokenList& tokens);
    KitchenObject* ReplaceOnCounter(CounterBase* counter, const ItemTypeId& newType, const TokenList& tokens);
    void AttachToPlayer(KitchenPlayer* player, KitchenObject* item);
    void PlaceOnCounter(KitchenObject* item, CounterBase* counter, bool notify);
    void ServerPlaceExistingOnCounter(KitchenObject* item, CounterBase* counter);
    void ServerTransferToCounter(KitchenObject* item, CounterBase* counter);
    bool TryPickUp(KitchenPlayer* player, KitchenObject* item);
    bool PickFromCounter(KitchenPlayer* player, CounterBase* counter);
    bool PlaceHeldOnCounter(KitchenPlayer* player, CounterBase* counter);
    void DespawnObject(KitchenObject* item, bool shrink);

    // ---- combining and throwing ----
    bool TryCombine(KitchenObject* target, KitchenObject* incoming, CounterBase* counter, KitchenPlayer* player,
                    bool reverse);
    bool CombineOntoCounter(KitchenPlayer* player, CounterBase* counter);
    bool CombineFromConveyer(KitchenObject* incoming, CounterBase* counter);
    bool TryAddIngredientToHeld(KitchenPlayer* player, const std::string& ingredient);
    bool TryThrow(KitchenPlayer* player, const Vector3& origin, const Vector3& direction);

    // ---- thrown and loose items ----
    // contactCounter is the counter found on the touched collider or its
    // parents; nullptr when the item touched something else.
    void ServerResolveThrowContact(KitchenObject* item, CounterBase* contactCounter);
    bool ThrowAcceptsEmpty(const CounterBase* counter, const KitchenObject* item) const;
    static KitchenGameplayMath::ThrowCounterKind ThrowKindOf(const CounterBase* counter);
    KitchenPlayer* FindCatcher(const KitchenObject* item) const;
    static std::optional<KitchenRayHit> FindSupport(const KitchenObject* item);
    static bool ThrownRestSupportedByCounter(const KitchenObject* item);
    void MakeFree(KitchenObject* item);
    void EnforceFreeLimit();
    void EnqueueAutoFill(CounterBase* counter);
    void ProcessDeferredAutoFill();
    void TryAutoFillCounter(CounterBase* counter);
    void TickBumpAutoPick(float dt);

    // ---- sinks ----
    int CountPlatesInWorld();
    int CountOtherSinksPlateStock(const CounterBase* except);
    void ServerReseedAllSinkPlateStock();
    static bool IsPlateBearing(const KitchenObject* item);
    std::vector<CounterBase*> GetSinksSortedByContainerId();
    int IndexAmongSinks(const CounterBase* sink);

    // ---- replay playback ----
    KitchenObject* FindByReplayId(int replayId) const;
    KitchenObject* ReplaySpawn(const ItemTypeId& type, const TokenList& tokens, const Vector3& position, int replayId);
    void ReplayAttachToPlayer(KitchenPlayer* ghost, KitchenObject* item);
    void ReplayPlaceOnCounter(KitchenObject* item, CounterBase* counter, bool snap);
    void ReplayDespawn(KitchenObject* item, bool shrink);
    void ReplayMakeFree(KitchenObject* item, const Vector3& position, float yawDegrees);
    void ReplayStartThrow(KitchenObject* item, KitchenPlayer* thrower, const Vector3& origin,
                          const Vector3& direction);
    void ReplaySetIngredients(KitchenObject* item, const TokenList& tokens);
    void ReplayPlayMergeJuice(const Vector3& position);
    void ReplayClearAllObjects();

    // ---- diagnostics ----
    std::string ServerDebugState();
    std::vector<KitchenObject*> FreeObjects() const;
    std::vector<KitchenObject*> ThrownObjects() const;

private:
    using ItemHandle = Platform::Engine::Handle<KitchenObject>;
    using CounterHandle = Platform::Engine::Handle<CounterBase>;
    using PlayerHandle = Platform::Engine::Handle<KitchenPlayer>;

    bool GuardServer(const char* operation) const;
    const BalanceConfig& Tuning() const;
    void PruneCounters();
    bool CanSpawnItems() const;
    KitchenHolderRef HolderRefOf(KitchenObject* item);
    void TickThrown(float dt);
    void TickFree(float dt);
    Vector3 FreeRestFor(const KitchenObject* item) const;
    void DetachFromEverything(KitchenObject* item);
    void RemoveHeldValue(const KitchenObject* item);
    bool TryPlate(KitchenObject* target, KitchenObject* incoming, CounterBase* counter, KitchenPlayer* player,
                  bool reverse, const Vector3& effectPosition);
    // A new item of the type, spawned before anything it replaces is
    // removed so that a failed spawn loses nothing.
    KitchenObject* SpawnReplacement(const ItemTypeId& type, const TokenList& tokens, const Vector3& position,
                                    const char* operation);
    void BroadcastMergeWithoutObject(const Vector3& position);
    Platform::Engine::Routine DespawnAfterShrink(int objectId, float waitSeconds);

    void OnDestroyShrink(const NetObjectRef& item, float duration);
    void OnPickupDropJuice(bool isPickup, const Vector3& position, std::int32_t playerObjectId);
    void OnAssemblyMergeJuice(const NetObjectRef& result, const std::vector<std::string>& newTokens, bool complete,
                              const Vector3& position);

    std::map<int, ItemHandle> _playerHeld;
    std::vector<ItemHandle> _freeObjects;
    std::vector<ItemHandle> _thrownObjects;
    std::vector<CounterHandle> _counters;
    std::vector<PlayerHandle> _players;
    std::map<int, Vector3> _bumpPrevPositions;
    std::map<int, float> _bumpCooldowns;
    int _nextContainerId = 0;
    int _nextReplayId = 0;
    std::set<CounterHandle> _autoFillQueued;
    std::vector<std::pair<CounterHandle, int>> _autoFillSchedule;
    std::vector<Vector3> _autoFillCandidatePositions;
    std::vector<KitchenObject*> _autoFillCandidateObjects;
};

}  // namespace Hobnook::Gameplay::Kitchen
