#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gameplay/kitchen/IDeliveryOrderBoard.h"
#include "gameplay/kitchen/ItemTypeId.h"
#include "gameplay/kitchen/LevelConfig.h"
#include "gameplay/kitchen/OrderState.h"
#include "gameplay/kitchen/TeamType.h"
#include "platform/engine/Vector3.h"
#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/ObserversRpc.h"
#include "platform/netcode/ServerRpc.h"
#include "platform/netcode/SyncList.h"
#include "platform/netcode/SyncVar.h"
#include "platform/netcode/TargetRpc.h"

namespace Platform::Netcode {
class NetworkManager;
}

namespace Hobnook::Gameplay::Kitchen {

struct BalanceConfig;
struct RecipeEntry;
class RecipeBook;
class RoundController;
class ScoreService;

// A dish handed in at a delivery counter, as the matching sees it.
struct DeliveredDish {
    ItemTypeId type;
    TokenList ingredients;
    Platform::Engine::Vector3 position;
};

// The host's stream of timed orders. It generates orders from the level's
// weighted pool at an interval that shortens with the number of players,
// lets each order's patience run down and expires it with a score penalty,
// matches delivered dishes against open orders (per team in a versus
// match), awards points and counts successes and failures per team.
//
// The list travels to every client with a revision and an integrity hash.
// A client that is not the host shows its own mirror of it and adopts the
// replicated list only when it is complete and consistent; when the mirror
// stays different from the host's hash it asks the host for a snapshot.
//
// It sits on the match object beside the round controller and is the
// delivery counters' order board while its server runs. In a process
// running several peers (tests), each peer has its own service.
class OrderService : public Platform::Netcode::NetworkBehaviour, public IDeliveryOrderBoard {
public:
    using Vector3 = Platform::Engine::Vector3;

    static constexpr float ClientMismatchSettleSeconds = 0.75f;
    static constexpr float ClientResyncRequestCooldownSeconds = 2.0f;
    static constexpr float ServerSnapshotResponseCooldownSeconds = 0.5f;
    static constexpr std::int32_t UnknownJoinOrder = std::numeric_limits<std::int32_t>::min();
    static constexpr int DefaultMaxPendingOrders = 5;
    static constexpr float DefaultInitialDelay = 1.0f;
    static constexpr float DefaultGenerationInterval = 10.0f;
    static constexpr float DefaultPenaltyFactor = 0.5f;
    static constexpr float DefaultWaitMultiplier = 1.0f;
    // A delivery is perfect when it comes within this share of the patience.
    static constexpr float PerfectDeliveryShare = 0.4f;

    // Scene references; config and score may be absent.
    const BalanceConfig* config = nullptr;
    const RecipeBook* recipeBook = nullptr;
    ScoreService* score = nullptr;
    // A uniform roll in 0..1 for the weighted pick; the engine's random
    // source when empty.
    std::function<float()> roll;

    // ---- synced by the server, in this order ----
    Platform::Netcode::SyncList<OrderState> Orders{this};

    // ---- remote calls, in this order ----
    Platform::Netcode::ObserversRpc<Vector3, std::int32_t, std::int32_t, bool, TeamType> DeliveryJuiceObserversRpc{
        this, "DeliveryJuiceObserversRpc",
        [this](const Vector3& position, const std::int32_t& scoreDelta, const std::int32_t& orderId,
               const bool& perfect, const TeamType& team) {
            OnDeliveryJuice(position, scoreDelta, orderId, perfect, team);
        }};
    Platform::Netcode::ObserversRpc<std::int32_t, bool> OrderRemoveJuiceObserversRpc{
        this, "OrderRemoveJuiceObserversRpc",
        [this](const std::int32_t& orderId, const bool& completed) { OnOrderRemoveJuice(orderId, completed); }};
    Platform::Netcode::ServerRpcFromAnySender<std::uint32_t, std::uint32_t, std::int32_t>
        RequestFullOrderSyncServerRpc{
            this, "RequestFullOrderSyncServerRpc",
            [this](Platform::Netcode::NetworkConnection& sender, const std::uint32_t& clientRevision,
                   const std::uint32_t& clientIntegrity, const std::int32_t& clientCount) {
                OnFullOrderSyncRequested(sender, clientRevision, clientIntegrity, clientCount);
            }};
    Platform::Netcode::TargetRpc<OrderStateArray, std::uint32_t, std::uint32_t> ReceiveFullOrderSyncTargetRpc{
        this, "ReceiveFullOrderSyncTargetRpc",
        [this](const OrderStateArray& snapshot, const std::uint32_t& revision, const std::uint32_t& integrity) {
            OnFullOrderSyncReceived(snapshot, revision, integrity);
        }};

    OrderService();
    ~OrderService() override;

    // The first live service, and the one of a given peer.
    static OrderService* Instance();
    static OrderService* ForNetwork(const Platform::Netcode::NetworkManager* network);

    void Awake() override;
    void OnStartServer() override;
    void OnStopServer() override;
    void OnStartClient() override;
    void OnStopClient() override;
    void Update() override;

    // ---- properties ----
    const std::shared_ptr<LevelConfig>& Level() const { return _level; }
    const RecipeBook* Recipes() const { return recipeBook; }
    // The mirror on a pure client, the replicated list elsewhere.
    std::vector<OrderState> AuthoritativeOrders() const;
    int PendingCount() const;
    std::uint32_t OrderRevision() const { return _orderRevision.Value(); }
    std::uint32_t OrderIntegrity() const { return _orderIntegrity.Value(); }
    int SuccessCount() const { return _successCount.Value(); }
    int FailedCount() const { return _failedCount.Value(); }
    int RedSuccessCount() const { return _redSuccessCount.Value(); }
    int RedFailedCount() const { return _redFailedCount.Value(); }
    int MaxPendingOrders() const;
    bool OrderPatienceFrozen() const;
    int SnapshotApplyVersion() const { return _snapshotApplyVersion; }
    bool IsPvp() const { return _isPvp; }
    bool IsGenerating() const { return _generating; }
    bool UsesClientPresentationMirror() const { return _usesClientPresentationMirror; }

    // ---- binding ----
    void BindLevel(std::shared_ptr<LevelConfig> level) { _level = std::move(level); }
    void ApplyLevelConfig(std::shared_ptr<LevelConfig> level);
    float RoundClockNow() const;

    // ---- server ----
    void StartGeneration();
    void StopAndClear();
    void GenerateOrder(TeamType team = TeamType::Blue);
    bool SpawnIntroOrder(const std::string& output);
    // The delivery counter's call; a join order below 0 is unknown.
    bool RequestDelivery(KitchenObject* dish, TeamType team, int playerId, int joinOrder) override;
    bool RequestDelivery(KitchenObject* dish, TeamType team, int playerId);
    int PendingOrderCount() const override { return PendingCount(); }
    // Whether an open order of either team is for this dish.
    bool HasOrderWithOutput(std::string_view output) const override;
    // The matching itself, for a dish described by its type, tokens and place.
    bool MatchDelivery(const DeliveredDish& dish, TeamType team, int joinOrder);
    void RemoveOrder(int orderId);
    void ReplaySpawnOrder(int orderId, const std::string& output, float waitingTime, TeamType team);
    void ReplayRemoveOrder(int orderId, bool completed);
    void ReplayClearOrders();
    // One frame of generation and expiry; Update runs it with the frame time.
    void ServerStep(float dt);
    void TickExpiry(float dt);
    // The revision after a mutation: never 0 once published, wrapping to 1.
    static std::uint32_t NextRevision(std::uint32_t revision) {
        return revision >= 1u && revision <= 4294967294u ? revision + 1u : 1u;
    }
    // The reward a delivery earns; a hook for later modifiers.
    static int ApplyRewardModifiers(int baseReward) { return baseReward; }

    // ---- client mirror ----
    void EnterPureClientPresentationMode();
    void ExitPureClientPresentationMode();
    bool TryAdoptReplicatedOrders();
    void TickClientOrderIntegrity();
    bool ApplyFullOrderSnapshot(const OrderStateArray& snapshot, std::uint32_t revision, std::uint32_t integrity);
    void ResetClientRecoveryState();

private:
    bool GuardServer(const char* operation) const;
    RoundController* Round() const;
    void PublishOrderMutation();
    void AppendOrder(const OrderState& order, const RecipeEntry* recipe);
    bool IsPlayback() const;
    int ServerPlayerCount() const;
    const RecipeEntry* FindRecipe(const std::string& output) const;
    float WaitMultiplier() const;
    float NextRoll() const;

    void OnDeliveryJuice(const Vector3& position, std::int32_t scoreDelta, std::int32_t orderId, bool perfect,
                         TeamType team);
    void OnOrderRemoveJuice(std::int32_t orderId, bool completed);
    void OnFullOrderSyncRequested(Platform::Netcode::NetworkConnection& sender, std::uint32_t clientRevision,
                                  std::uint32_t clientIntegrity, std::int32_t clientCount);
    void OnFullOrderSyncReceived(const OrderStateArray& snapshot, std::uint32_t revision, std::uint32_t integrity);
    void OnOrdersChanged(Platform::Netcode::SyncListOperation operation, bool asServer);
    void OnStampChanged(bool asServer);

    // Declared after Orders so that the wire index follows the list.
    Platform::Netcode::SyncVar<std::uint32_t> _orderRevision{this, 0u};
    Platform::Netcode::SyncVar<std::uint32_t> _orderIntegrity{this, 0u};
    Platform::Netcode::SyncVar<std::int32_t> _successCount{this, 0};
    Platform::Netcode::SyncVar<std::int32_t> _failedCount{this, 0};
    Platform::Netcode::SyncVar<std::int32_t> _redSuccessCount{this, 0};
    Platform::Netcode::SyncVar<std::int32_t> _redFailedCount{this, 0};

    std::shared_ptr<LevelConfig> _level;
    mutable RoundController* _round = nullptr;

    // server bookkeeping
    std::int32_t _nextOrderId = 1;
    bool _generating = false;
    bool _isPvp = false;
    float _genTimer = 0.0f;
    std::vector<TeamType> _generateTeams;
    std::map<std::int32_t, float> _elapsed;
    std::map<std::int32_t, const RecipeEntry*> _orderRecipe;
    std::set<std::int32_t> _introOrderIds;
    std::map<int, float> _lastSnapshotSentAt;

    // client recovery
    bool _usesClientPresentationMirror = false;
    std::vector<OrderState> _clientOrders;
    std::uint32_t _clientAppliedRevision = 0;
    float _clientMismatchSince = -1.0f;
    float _clientNextRequestAt = 0.0f;
    int _snapshotApplyVersion = 0;
    std::uint64_t _ordersSubscription = 0;
    std::uint64_t _revisionSubscription = 0;
    std::uint64_t _integritySubscription = 0;
    bool _subscribed = false;
};

}  // namespace Hobnook::Gameplay::Kitchen
