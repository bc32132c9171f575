/*
 * Answers the HUD's questions about a match by finding the round, score and order services anew on
 * every call. Nothing but the network pointer is stored, so services may appear or vanish between
 * two calls. Each reader replaces a missing service with a neutral value, which lets the HUD poll
 * before the services exist.
 */
#include "gameplay/presentation/hud/HudMatchSource.h"

#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"

namespace Hobnook::Gameplay::HUD {
namespace {

using Kitchen::OrderService;
using Kitchen::RoundController;
using Kitchen::ScoreService;

// When a network is given, a missing service stays null. There is no fallback to Instance, which
// could belong to another peer in the same process.
RoundController* RoundOf(const Platform::Netcode::NetworkManager* network) {
    return network != nullptr ? RoundController::ForNetwork(network) : RoundController::Instance();
}
ScoreService* ScoreOf(const Platform::Netcode::NetworkManager* network) {
    return network != nullptr ? ScoreService::ForNetwork(network) : ScoreService::Instance();
}
OrderService* OrdersOf(const Platform::Netcode::NetworkManager* network) {
    return network != nullptr ? OrderService::ForNetwork(network) : OrderService::Instance();
}

}  // namespace

// The readers' neutral values look like real ones, for example 0 stars, so this is how a caller
// tells a missing service from a true zero.
bool KitchenHudMatchSource::HasServices() const {
    return RoundOf(_network) != nullptr && ScoreOf(_network) != nullptr && OrdersOf(_network) != nullptr;
}

bool KitchenHudMatchSource::MatchActive() const {
    const RoundController* round = RoundOf(_network);
    return round != nullptr && round->MatchActive.Value();
}

float KitchenHudMatchSource::TimeRemaining() const {
    const RoundController* round = RoundOf(_network);
    return round != nullptr ? round->TimeRemaining.Value() : 0.0f;
}

float KitchenHudMatchSource::CountdownSecondsLeft() const {
    const RoundController* round = RoundOf(_network);
    // -1 keeps a missing round apart from a countdown that has reached 0.
    return round != nullptr ? round->CountdownSecondsLeft.Value() : -1.0f;
}

int KitchenHudMatchSource::BlueScore() const {
    const ScoreService* score = ScoreOf(_network);
    return score != nullptr ? score->BlueScore() : 0;
}

int KitchenHudMatchSource::FinalStars() const {
    const RoundController* round = RoundOf(_network);
    return round != nullptr ? round->FinalStars.Value() : 0;
}

bool KitchenHudMatchSource::HasOrderService() const {
    return OrdersOf(_network) != nullptr;
}

// Returns the list by value, so the caller may keep it across frames. An empty list means no
// orders or no service; HasOrderService tells which.
std::vector<Kitchen::OrderState> KitchenHudMatchSource::AuthoritativeOrders() const {
    const OrderService* orders = OrdersOf(_network);
    return orders != nullptr ? orders->AuthoritativeOrders() : std::vector<Kitchen::OrderState>{};
}

int KitchenHudMatchSource::SuccessCount() const {
    const OrderService* orders = OrdersOf(_network);
    return orders != nullptr ? orders->SuccessCount() : 0;
}

int KitchenHudMatchSource::FailedCount() const {
    const OrderService* orders = OrdersOf(_network);
    return orders != nullptr ? orders->FailedCount() : 0;
}

int KitchenHudMatchSource::SnapshotApplyVersion() const {
    const OrderService* orders = OrdersOf(_network);
    return orders != nullptr ? orders->SnapshotApplyVersion() : 0;
}

float KitchenHudMatchSource::RoundClockNow() const {
    const OrderService* orders = OrdersOf(_network);
    return orders != nullptr ? orders->RoundClockNow() : 0.0f;
}

bool KitchenHudMatchSource::OrderPatienceFrozen() const {
    const OrderService* orders = OrdersOf(_network);
    return orders != nullptr && orders->OrderPatienceFrozen();
}

Kitchen::MatchOverPayload KitchenHudMatchSource::BuildMatchOverPayload(bool isPvp,
                                                                       const std::string& levelId) const {
    // Unlike in the readers above, a null service is not replaced here but handed on as it is.
    return RoundController::BuildMatchOverPayload(ScoreOf(_network), RoundOf(_network), OrdersOf(_network),
                                                  isPvp, levelId);
}

}  // namespace Hobnook::Gameplay::HUD
