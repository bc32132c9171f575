/*
 * Runs the list of pending dish orders on the server and keeps a checked mirror of it on clients.
 * Update drives ServerStep, which generates and ages orders; MatchDelivery and TickExpiry settle
 * them with score, counters and broadcasts and then call RemoveOrder. Changes to Orders end in
 * PublishOrderMutation, which stamps a hash and a revision. A pure client adopts the replicated
 * list only when it fits that hash, and asks the server for a full snapshot when a mismatch lasts.
 * The tables _elapsed, _orderRecipe and _introOrderIds are keyed by order id and must change
 * together with Orders.
 */
#include "gameplay/kitchen/OrderService.h"

#include <algorithm>
#include <string>

#include "gameplay/kitchen/BalanceConfig.h"
#include "gameplay/kitchen/KitchenGameplayMath.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenReplayHooks.h"
#include "gameplay/kitchen/MatchPresentationHooks.h"
#include "gameplay/kitchen/MatchReportHooks.h"
#include "gameplay/kitchen/MatchSessionHooks.h"
#include "gameplay/kitchen/OrderSyncPolicy.h"
#include "gameplay/kitchen/PvpOrderPolicy.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetworkManager.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Log;
using Platform::Netcode::SyncListOperation;

// Live services in order of construction. The list doesn't own them: the constructor adds and the
// destructor removes. As a local static it is built on first use.
std::vector<OrderService*>& LiveServices() {
    static std::vector<OrderService*> services;
    return services;
}

std::string ActiveSceneName() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr || runtime->ActiveScene() == nullptr) {
        return {};
    }
    return runtime->ActiveScene()->Name();
}

std::string TeamName(TeamType team) {
    return team == TeamType::Red ? "red" : "blue";
}

}  // namespace

OrderService::OrderService() {
    LiveServices().push_back(this);
}

OrderService::~OrderService() {
    // Uninstalls the board only if it is still this one, since another service may have installed
    // itself meanwhile.
    if (IDeliveryOrderBoard::Current() == this) {
        IDeliveryOrderBoard::Install(nullptr);
    }
    auto& services = LiveServices();
    services.erase(std::remove(services.begin(), services.end(), this), services.end());
}

OrderService* OrderService::Instance() {
    return LiveServices().empty() ? nullptr : LiveServices().front();
}

OrderService* OrderService::ForNetwork(const Platform::Netcode::NetworkManager* network) {
    for (OrderService* service : LiveServices()) {
        if (service->Manager() == network) {
            return service;
        }
    }
    return nullptr;
}

void OrderService::Awake() {
    _round = GetComponent<RoundController>();
}

RoundController* OrderService::Round() const {
    // The round controller may be added to the object after this service.
    if (_round == nullptr) {
        _round = GetComponent<RoundController>();
    }
    return _round;
}

// ------------------------------------------------------------------ properties

std::vector<OrderState> OrderService::AuthoritativeOrders() const {
    // A pure client gets its last accepted mirror, not Orders, which can be ahead of its stamps or
    // incomplete after a loss.
    return _usesClientPresentationMirror ? _clientOrders : Orders.ToVector();
}

int OrderService::PendingCount() const {
    return _usesClientPresentationMirror ? static_cast<int>(_clientOrders.size()) : Orders.Count();
}

// The level's override wins over the config and the config over the default. An override of 0 or
// less counts as unset.
int OrderService::MaxPendingOrders() const {
    if (_level != nullptr && _level->maxPendingOrdersOverride > 0) {
        return _level->maxPendingOrdersOverride;
    }
    if (config != nullptr) {
        return config->maxPendingOrders;
    }
    return DefaultMaxPendingOrders;
}

bool OrderService::OrderPatienceFrozen() const {
    const bool levelFrozen = _level != nullptr && _level->freezeOrderExpiry;
    const bool introActive = Round() != nullptr && Round()->IntroActive.Value();
    return levelFrozen || introActive;
}

void OrderService::ApplyLevelConfig(std::shared_ptr<LevelConfig> level) {
    if (level != nullptr) {
        _level = std::move(level);
    }
}

float OrderService::RoundClockNow() const {
    return Round() != nullptr ? Round()->TimeRemaining.Value() : 0.0f;
}

// ------------------------------------------------------------------ server

bool OrderService::GuardServer(const char* operation) const {
    if (IsNetworked() && IsServerInitialized()) {
        return true;
    }
    WarnServerNotActive(std::string("OrderService.") + operation);
    return false;
}

bool OrderService::IsPlayback() const {
    return KitchenReplayHooks::Current().IsPlayback();
}

int OrderService::ServerPlayerCount() const {
    Platform::Netcode::NetworkManager* manager = Manager();
    return manager != nullptr ? manager->ClientCount() : 1;
}

const RecipeEntry* OrderService::FindRecipe(const std::string& output) const {
    return recipeBook != nullptr ? recipeBook->FindByOutput(output) : nullptr;
}

float OrderService::WaitMultiplier() const {
    return config != nullptr ? config->coopOrderWaitMultiplier : DefaultWaitMultiplier;
}

float OrderService::NextRoll() const {
    return roll ? roll() : Platform::Engine::Random::Value();
}

void OrderService::OnStartServer() {
    IDeliveryOrderBoard::Install(this);
    _usesClientPresentationMirror = false;
    _isPvp = PvpOrderPolicy::IsPvpLevelId(ActiveSceneName());
    _lastSnapshotSentAt.clear();
    // Stamps even the empty list. Clients read revision 0 as nothing received yet and would not
    // accept the list without this.
    PublishOrderMutation();
}

void OrderService::OnStopServer() {
    if (IDeliveryOrderBoard::Current() == this) {
        IDeliveryOrderBoard::Install(nullptr);
    }
}

bool OrderService::HasOrderWithOutput(std::string_view output) const {
    if (output.empty()) {
        return false;
    }
    for (const OrderState& order : Orders) {
        if (order.recipeOutput == output) {
            return true;
        }
    }
    return false;
}

// Restarts the timer and the four counters but leaves pending orders and the id counter alone. The
// game mode is read again because the active scene may have changed since the server started.
void OrderService::StartGeneration() {
    if (!GuardServer("StartGeneration")) {
        return;
    }
    _generating = true;
    _isPvp = PvpOrderPolicy::IsPvpLevelId(ActiveSceneName());
    _genTimer = config != nullptr ? config->orderInitialDelay : DefaultInitialDelay;
    _successCount.Set(0);
    _failedCount.Set(0);
    _redSuccessCount.Set(0);
    _redFailedCount.Set(0);
}

// Empties Orders together with its side tables, then publishes, so clients can match the empty
// list against a new hash. _nextOrderId runs on, so GenerateOrder doesn't hand out old ids again.
void OrderService::StopAndClear() {
    if (!GuardServer("StopAndClear")) {
        return;
    }
    _generating = false;
    Orders.Clear();
    _elapsed.clear();
    _orderRecipe.clear();
    _introOrderIds.clear();
    PublishOrderMutation();
}

void OrderService::Update() {
    // On a host both roles are active, so it skips the mirror check and only steps the server.
    // During playback the server doesn't step either; orders then change through the Replay
    // methods.
    if (IsClientInitialized() && !IsServerInitialized()) {
        TickClientOrderIntegrity();
    }
    if (!IsServerInitialized() || IsPlayback()) {
        return;
    }
    ServerStep(Platform::Engine::Time::DeltaTime());
}

void OrderService::ServerStep(float dt) {
    if (_generating) {
        _genTimer -= dt;
        if (_genTimer <= 0.0f) {
            const int players = ServerPlayerCount();
            const float base = config != nullptr ? config->orderGenInterval : DefaultGenerationInterval;
            _genTimer = PvpOrderPolicy::OrderGenerationInterval(base, std::max(players, 1), _isPvp);
            // Both teams are judged on this one copy, so an order generated for the first doesn't
            // affect the choice for the second.
            const std::vector<OrderState> orders = Orders.ToVector();
            const int bluePending = PvpOrderPolicy::CountPendingForTeam(orders, TeamType::Blue);
            const int redPending = PvpOrderPolicy::CountPendingForTeam(orders, TeamType::Red);
            PvpOrderPolicy::CollectTeamsToGenerate(_isPvp, _generating, bluePending, redPending,
                                                   static_cast<int>(orders.size()), MaxPendingOrders(),
                                                   _generateTeams);
            for (const TeamType team : _generateTeams) {
                GenerateOrder(team);
            }
        }
    }
    TickExpiry(dt);
}

// Adds the order and its side entries but doesn't publish; the caller must call
// PublishOrderMutation afterwards. With a null recipe the order is listed, yet MatchDelivery skips
// it and its expiry costs no points.
void OrderService::AppendOrder(const OrderState& order, const RecipeEntry* recipe) {
    Orders.Add(order);
    _elapsed[order.orderId] = 0.0f;
    if (recipe != nullptr) {
        // Keeps a bare pointer to the recipe, which must stay in place while the order is pending.
        _orderRecipe[order.orderId] = recipe;
    }
}

void OrderService::GenerateOrder(TeamType team) {
    if (!GuardServer("GenerateOrder")) {
        return;
    }
    if (_level == nullptr || recipeBook == nullptr || (team == TeamType::Red && !_isPvp)) {
        return;
    }
    const std::optional<std::string> output = _level->PickWeighted(NextRoll());
    if (!output || output->empty()) {
        return;
    }
    const RecipeEntry* recipe = FindRecipe(*output);
    if (recipe == nullptr) {
        return;
    }
    // The id is taken after the last check, so failed attempts leave no gaps.
    const std::int32_t id = _nextOrderId++;
    const OrderState order(id, *output, WaitMultiplier() * recipe->waitingTime, RoundClockNow(), team);
    AppendOrder(order, recipe);
    PublishOrderMutation();
    MatchReportHooks::Current().OnOrderCreated(order);
}

bool OrderService::SpawnIntroOrder(const std::string& output) {
    if (!GuardServer("SpawnIntroOrder")) {
        return false;
    }
    const RecipeEntry* recipe = output.empty() ? nullptr : FindRecipe(output);
    if (recipe == nullptr) {
        return false;
    }
    // Checked before an id is used, because an intro order for a dish the scene can't make could
    // not be delivered.
    if (!MatchSessionHooks::Current().CanProduceIntroDish(output)) {
        Log::Warning("[OrderService] intro '" + output + "' refused \u2014 scene lacks a crate/station for it");
        return false;
    }
    const std::int32_t id = _nextOrderId++;
    const OrderState order(id, output, WaitMultiplier() * recipe->waitingTime, RoundClockNow(), TeamType::Blue);
    AppendOrder(order, recipe);
    _introOrderIds.insert(id);
    PublishOrderMutation();
    MatchReportHooks::Current().OnOrderCreated(order);
    return true;
}

void OrderService::TickExpiry(float dt) {
    if (Orders.Count() == 0) {
        return;
    }
    const bool frozen = OrderPatienceFrozen();
    const float penaltyFactor = config != nullptr ? config->orderTimeoutPenaltyFactor : DefaultPenaltyFactor;
    for (int i = Orders.Count() - 1; i >= 0; --i) {
        // Removing an order only shifts the ones after it, which were already visited.
        if (i >= Orders.Count()) {
            continue;
        }
        // A copy, so the fields stay valid when the list shrinks. elapsed refers into _elapsed
        // instead and must not be read after RemoveOrder erases its entry.
        const OrderState order = Orders.At(i);
        float& elapsed = _elapsed[order.orderId];
        elapsed += dt;
        if (!KitchenGameplayMath::IsOrderExpired(elapsed, order.totalWaitingTime, frozen)) {
            continue;
        }
        const auto recipe = _orderRecipe.find(order.orderId);
        // An order without a known recipe has no points to base a penalty on; it is still counted
        // as failed and removed.
        if (score != nullptr && recipe != _orderRecipe.end()) {
            score->Penalty(order.team, KitchenGameplayMath::TimeoutPenalty(recipe->second->point, penaltyFactor));
        }
        if (order.team == TeamType::Red) {
            _redFailedCount.Set(_redFailedCount.Value() + 1);
        } else {
            _failedCount.Set(_failedCount.Value() + 1);
        }
        MatchReportHooks::Current().TrackOrderFailed(order.orderId, "timeout");
        OrderRemoveJuiceObserversRpc.Send(order.orderId, false);
        MatchReportHooks::Current().OnOrderRemoved(order.orderId, order.team, false);
        RemoveOrder(order.orderId);
    }
}

bool OrderService::RequestDelivery(KitchenObject* dish, TeamType team, int playerId) {
    return RequestDelivery(dish, team, playerId, UnknownJoinOrder);
}

bool OrderService::RequestDelivery(KitchenObject* dish, TeamType team, int playerId, int joinOrder) {
    (void)playerId;
    if (dish == nullptr) {
        return false;
    }
    const DeliveredDish delivered{dish->ObjectType.Value(), dish->IngredientTokens(), dish->GetTransform().Position()};
    return MatchDelivery(delivered, team, joinOrder);
}

// Finds the earliest pending order that fits the dish, checks the ingredients and settles it.
// Orders are appended at the end, so the lowest index is the oldest. Only that first match is
// tested: when it fails, the dish is refused without trying later orders.
bool OrderService::MatchDelivery(const DeliveredDish& dish, TeamType team, int joinOrder) {
    if (!IsServerInitialized() || score == nullptr || recipeBook == nullptr || dish.type.empty()) {
        return false;
    }
    // In PvP the team comes from the join order and replaces the caller's value; without a team
    // from it the delivery is refused.
    if (_isPvp) {
        const std::optional<TeamType> joinTeam = PvpOrderPolicy::TryTeamFromJoinOrder(joinOrder);
        if (!joinTeam) {
            return false;
        }
        team = *joinTeam;
    }

    int matchIndex = -1;
    const RecipeEntry* recipe = nullptr;
    for (int i = 0; i < Orders.Count(); ++i) {
        const OrderState& candidate = Orders.At(i);
        if (!PvpOrderPolicy::DeliveryOutputMatches(candidate, dish.type, _isPvp, team)) {
            continue;
        }
        const auto found = _orderRecipe.find(candidate.orderId);
        if (found == _orderRecipe.end()) {
            continue;
        }
        matchIndex = i;
        recipe = found->second;
        break;
    }
    if (matchIndex < 0) {
        return false;
    }
    const OrderState order = Orders.At(matchIndex);

    bool satisfied = recipe->justCompareOutput;
    if (!satisfied) {
        satisfied = recipeBook->HaveEnoughIngredients(dish.type, dish.ingredients) &&
                    KitchenGameplayMath::DeliveryPlateSatisfied(recipe->addPlate,
                                                                static_cast<int>(recipe->ingredients.size()),
                                                                dish.ingredients);
    }
    if (!KitchenGameplayMath::DeliveryMatches(order.recipeOutput, dish.type, recipe->justCompareOutput, satisfied)) {
        MatchReportHooks::Current().TrackDeliveryRejected("incomplete_ingredients", std::to_string(order.orderId),
                                                          TeamName(order.team));
        return false;
    }

    // erase returns 1 exactly when the id was an intro order. Such a delivery sends a reward of 0
    // and changes neither score nor success counters.
    if (_introOrderIds.erase(order.orderId) > 0) {
        DeliveryJuiceObserversRpc.Send(dish.position, 0, order.orderId, false, team);
        MatchReportHooks::Current().OnOrderRemoved(order.orderId, team, true);
        RemoveOrder(order.orderId);
        // Comes after RemoveOrder, so the round controller sees the list without this order when
        // it reacts.
        if (Round() != nullptr) {
            Round()->ServerOnIntroOrderDelivered(dish.type);
        }
        return true;
    }

    const int reward = ApplyRewardModifiers(recipe->point);
    score->Award(team, reward);
    if (team == TeamType::Red) {
        _redSuccessCount.Set(_redSuccessCount.Value() + 1);
    } else {
        _successCount.Set(_successCount.Value() + 1);
    }
    const auto elapsedEntry = _elapsed.find(order.orderId);
    const float elapsed = elapsedEntry != _elapsed.end() ? elapsedEntry->second : 0.0f;
    // The limit is inclusive: with a share of 0.5, an order of 100 s would be perfect up to and
    // including 50 s. A waiting time of 0 is never perfect.
    const bool perfect = order.totalWaitingTime > 0.0f && elapsed <= PerfectDeliveryShare * order.totalWaitingTime;
    DeliveryJuiceObserversRpc.Send(dish.position, reward, order.orderId, perfect, team);
    MatchReportHooks::Current().TrackOrderCompleted(order.orderId, reward, perfect, elapsed);
    MatchReportHooks::Current().TrackEarnVirtualCurrency("score", reward, "order_delivery", score->ScoreFor(team));
    MatchReportHooks::Current().OnOrderRemoved(order.orderId, team, true);
    RemoveOrder(order.orderId);
    return true;
}

// Drops the order and its side entries together and publishes once. An unknown id changes nothing
// and doesn't move the revision. It sends no cue to the clients: callers that need one broadcast
// it first.
void OrderService::RemoveOrder(int orderId) {
    if (!GuardServer("RemoveOrder")) {
        return;
    }
    for (int i = 0; i < Orders.Count(); ++i) {
        if (Orders.At(i).orderId != orderId) {
            continue;
        }
        Orders.RemoveAt(i);
        _elapsed.erase(orderId);
        _orderRecipe.erase(orderId);
        _introOrderIds.erase(orderId);
        PublishOrderMutation();
        return;
    }
}

// Adds an order under the id it is given instead of a fresh one. A negative id, an empty output or
// an id already in the list is ignored.
void OrderService::ReplaySpawnOrder(int orderId, const std::string& output, float waitingTime, TeamType team) {
    if (!GuardServer("ReplaySpawnOrder")) {
        return;
    }
    if (orderId < 0 || output.empty()) {
        return;
    }
    for (const OrderState& existing : Orders) {
        if (existing.orderId == orderId) {
            return;
        }
    }
    const OrderState order(orderId, output, std::max(waitingTime, 0.01f), RoundClockNow(), team);
    AppendOrder(order, FindRecipe(output));
    // Keeps later ids clear of replayed ones: id 7 moves a next id of 3 to 8, while id 2 leaves it
    // at 3.
    if (orderId >= _nextOrderId) {
        _nextOrderId = orderId + 1;
    }
    PublishOrderMutation();
}

void OrderService::ReplayRemoveOrder(int orderId, bool completed) {
    if (!GuardServer("ReplayRemoveOrder")) {
        return;
    }
    if (completed) {
        MatchPresentationHooks::Current().NotifyOrderRemoved(orderId, true);
    } else {
        OrderRemoveJuiceObserversRpc.Send(orderId, false);
    }
    RemoveOrder(orderId);
}

void OrderService::ReplayClearOrders() {
    StopAndClear();
}

// Must follow each server change to Orders. Clients test their list against the hash, and the
// revision lets them refuse older states; without it a changed list would keep failing the check
// and trigger requests for snapshots.
void OrderService::PublishOrderMutation() {
    _orderIntegrity.Set(OrderSyncPolicy::ComputeIntegrity(Orders.ToVector()));
    _orderRevision.Set(NextRevision(_orderRevision.Value()));
}

// ------------------------------------------------------------------ broadcasts

void OrderService::OnDeliveryJuice(const Vector3& position, std::int32_t scoreDelta, std::int32_t orderId,
                                   bool perfect, TeamType team) {
    MatchPresentationHooks::Current().PlayDeliverySuccess(position, scoreDelta, perfect, team);
    MatchPresentationHooks::Current().NotifyOrderRemoved(orderId, true);
}

void OrderService::OnOrderRemoveJuice(std::int32_t orderId, bool completed) {
    if (!completed) {
        MatchPresentationHooks::Current().PlayOrderFail();
    }
    MatchPresentationHooks::Current().NotifyOrderRemoved(orderId, completed);
}

// ------------------------------------------------------------------ client mirror

void OrderService::OnStartClient() {
    // The flag keeps a second start from adding the handlers twice. They capture this, so
    // OnStopClient has to unsubscribe them before the service goes away.
    if (!_subscribed) {
        _ordersSubscription = Orders.OnChange.Subscribe(
            [this](SyncListOperation operation, int, const OrderState&, const OrderState&, bool asServer) {
                OnOrdersChanged(operation, asServer);
            });
        // The revision and the hash arrive after the list in the same update,
        // so a list that completes first is adopted when they catch up.
        _revisionSubscription = _orderRevision.OnChange.Subscribe(
            [this](const std::uint32_t&, const std::uint32_t&, bool asServer) { OnStampChanged(asServer); });
        _integritySubscription = _orderIntegrity.OnChange.Subscribe(
            [this](const std::uint32_t&, const std::uint32_t&, bool asServer) { OnStampChanged(asServer); });
        _subscribed = true;
    }
    if (!IsServerInitialized()) {
        EnterPureClientPresentationMode();
    }
}

void OrderService::OnStopClient() {
    if (_subscribed) {
        Orders.OnChange.Unsubscribe(_ordersSubscription);
        _orderRevision.OnChange.Unsubscribe(_revisionSubscription);
        _orderIntegrity.OnChange.Unsubscribe(_integritySubscription);
        _subscribed = false;
    }
    if (_usesClientPresentationMirror) {
        ResetClientRecoveryState();
        _usesClientPresentationMirror = false;
    }
}

void OrderService::OnOrdersChanged(SyncListOperation operation, bool asServer) {
    // Only Complete marks the end of a batch; hashing after a single change would test a
    // half-updated list.
    if (asServer || operation != SyncListOperation::Complete || IsServerInitialized()) {
        return;
    }
    TryAdoptReplicatedOrders();
}

void OrderService::OnStampChanged(bool asServer) {
    if (asServer || IsServerInitialized() || !_usesClientPresentationMirror) {
        return;
    }
    // Between the two stamps the check simply fails and the old mirror stays; the later stamp
    // tries again.
    TryAdoptReplicatedOrders();
}

void OrderService::EnterPureClientPresentationMode() {
    _usesClientPresentationMirror = true;
    // The list may already be there when the client starts, and then no change event would follow
    // to adopt it.
    TryAdoptReplicatedOrders();
}

void OrderService::ExitPureClientPresentationMode() {
    if (!_usesClientPresentationMirror) {
        return;
    }
    ResetClientRecoveryState();
    _usesClientPresentationMirror = false;
}

// Copies Orders into the mirror if the list matches its stamps, and otherwise changes nothing. An
// equal revision may be adopted again; a lower one may not, so a snapshot of revision 9 isn't
// undone by replicated data of revision 8.
bool OrderService::TryAdoptReplicatedOrders() {
    const std::uint32_t revision = _orderRevision.Value();
    if (revision < _clientAppliedRevision || revision == 0) {
        return false;
    }
    const OrderStateArray replicated{true, Orders.ToVector()};
    if (!OrderSyncPolicy::IsValidSnapshot(replicated, _orderIntegrity.Value())) {
        return false;
    }
    _clientOrders = replicated.items;
    _clientMismatchSince = -1.0f;
    _clientAppliedRevision = revision;
    return true;
}

void OrderService::TickClientOrderIntegrity() {
    const std::uint32_t revision = _orderRevision.Value();
    if (revision == 0 || revision < _clientAppliedRevision) {
        return;
    }
    const std::uint32_t serverHash = _orderIntegrity.Value();
    // Hashes the mirror and not Orders, because after a snapshot the mirror can be right while the
    // replicated list still has a gap.
    const std::uint32_t localHash = OrderSyncPolicy::ComputeIntegrity(_clientOrders);
    if (serverHash == localHash) {
        _clientAppliedRevision = revision;
        _clientMismatchSince = -1.0f;
        return;
    }
    if (TryAdoptReplicatedOrders()) {
        return;
    }
    const float now = Platform::Engine::Time::UnscaledTime();
    // A negative value means no mismatch is being timed; the first failing frame sets the start.
    if (_clientMismatchSince < 0.0f) {
        _clientMismatchSince = now;
    }
    // Short gaps are normal while stamps and list arrive separately, so a request waits for the
    // mismatch to last. If the settle time were 1 s, one first seen at 10 s would be reported from
    // 11 s on.
    if (now - _clientMismatchSince < ClientMismatchSettleSeconds || now < _clientNextRequestAt) {
        return;
    }
    // _clientMismatchSince stays as it is, so if the answer is lost, the next request waits only
    // for this cooldown.
    _clientNextRequestAt = now + ClientResyncRequestCooldownSeconds;
    const auto count = static_cast<std::int32_t>(_clientOrders.size());
    Log::Warning("[OrderSync] divergence detected localRev=" + std::to_string(_clientAppliedRevision) +
                 " serverRev=" + std::to_string(revision) + " localHash=" + std::to_string(localHash) +
                 " serverHash=" + std::to_string(serverHash) + " localCount=" + std::to_string(count) +
                 "; requesting snapshot");
    RequestFullOrderSyncServerRpc.Send(_clientAppliedRevision, localHash, count);
}

void OrderService::OnFullOrderSyncRequested(Platform::Netcode::NetworkConnection& sender,
                                            std::uint32_t clientRevision, std::uint32_t clientIntegrity,
                                            std::int32_t clientCount) {
    if (!IsServerInitialized() || !sender.IsActive() || sender.IsLocalClient()) {
        return;
    }
    const float now = Platform::Engine::Time::UnscaledTime();
    const auto last = _lastSnapshotSentAt.find(sender.ClientId());
    if (last != _lastSnapshotSentAt.end() && now - last->second < ServerSnapshotResponseCooldownSeconds) {
        return;
    }
    // Set before the comparison, so a request that turns out to agree uses up the interval too.
    _lastSnapshotSentAt[sender.ClientId()] = now;
    if (clientRevision == _orderRevision.Value() && clientIntegrity == _orderIntegrity.Value() &&
        clientCount == Orders.Count()) {
        return;
    }
    // The list, revision and hash are read in one go, so the client can check them against each
    // other.
    const OrderStateArray snapshot{true, Orders.ToVector()};
    Log::Warning("[OrderSync] sending targeted snapshot to client=" + std::to_string(sender.ClientId()) +
                 " serverRev=" + std::to_string(_orderRevision.Value()) +
                 " count=" + std::to_string(snapshot.items.size()) + " clientRev=" + std::to_string(clientRevision) +
                 " clientCount=" + std::to_string(clientCount));
    ReceiveFullOrderSyncTargetRpc.Send(sender, snapshot, _orderRevision.Value(), _orderIntegrity.Value());
}

void OrderService::OnFullOrderSyncReceived(const OrderStateArray& snapshot, std::uint32_t revision,
                                           std::uint32_t integrity) {
    if (!IsClientInitialized() || IsServerInitialized()) {
        return;
    }
    ApplyFullOrderSnapshot(snapshot, revision, integrity);
}

bool OrderService::ApplyFullOrderSnapshot(const OrderStateArray& snapshot, std::uint32_t revision,
                                          std::uint32_t integrity) {
    if (revision < _clientAppliedRevision) {
        return false;
    }
    // Compares with the replicated stamp, where 0 means none has arrived. With revision 4
    // replicated, a snapshot of 3 is refused and one of 4 accepted; recovery needs the equal case,
    // as the stamps may have arrived while the list has a gap.
    if (_orderRevision.Value() != 0 && revision < _orderRevision.Value()) {
        return false;
    }
    const int count = snapshot.present ? static_cast<int>(snapshot.items.size()) : -1;
    // A refused snapshot leaves mirror, revision and mismatch clock as they were, so
    // TickClientOrderIntegrity can ask again after its cooldown.
    if (!OrderSyncPolicy::IsValidSnapshot(snapshot, integrity)) {
        Log::Error("[OrderSync] rejected invalid snapshot rev=" + std::to_string(revision) +
                   " count=" + std::to_string(count));
        return false;
    }
    _clientOrders = snapshot.items;
    _clientAppliedRevision = revision;
    _clientMismatchSince = -1.0f;
    ++_snapshotApplyVersion;
    Log::Info("[OrderSync] applied authoritative snapshot rev=" + std::to_string(revision) +
              " count=" + std::to_string(count));
    return true;
}

// Returns the mirror to its empty start: applied revision 0 lets the next valid stamped list in,
// and a next request time of 0 lifts the cooldown.
void OrderService::ResetClientRecoveryState() {
    _clientOrders.clear();
    _clientAppliedRevision = 0;
    _clientMismatchSince = -1.0f;
    _clientNextRequestAt = 0.0f;
    ++_snapshotApplyVersion;
}

}  // namespace Hobnook::Gameplay::Kitchen
