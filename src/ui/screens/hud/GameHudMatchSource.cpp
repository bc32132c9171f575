/*
 * Answers the HUD's questions about the match by passing them on to the round, score and order
 * services. The services are looked up again on every call and not stored, so a service that
 * appears or goes away between calls is noticed. When one is absent the getters return zero, false
 * or an empty value, which looks the same as a real one; HasServices is the way to tell them
 * apart.
 */
#include "ui/screens/hud/GameHudMatchSource.h"

#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"

namespace HN::UI::Screens {

using Hobnook::Gameplay::Kitchen::OrderService;
using Hobnook::Gameplay::Kitchen::OrderState;
using Hobnook::Gameplay::Kitchen::RoundController;
using Hobnook::Gameplay::Kitchen::ScoreService;

namespace {

// A given network is looked up strictly: if it has no controller the result is null, with no
// fallback to the shared instance. Otherwise a client's HUD could show the host's round when both
// run in one process. The two helpers below follow the same rule.
const RoundController* RoundOf(const Platform::Netcode::NetworkManager* network) {
    return network != nullptr ? RoundController::ForNetwork(network) : RoundController::Instance();
}
const ScoreService* ScoreOf(const Platform::Netcode::NetworkManager* network) {
    return network != nullptr ? ScoreService::ForNetwork(network) : ScoreService::Instance();
}
const OrderService* OrdersOf(const Platform::Netcode::NetworkManager* network) {
    return network != nullptr ? OrderService::ForNetwork(network) : OrderService::Instance();
}

}  // namespace

// True only when all three services exist, so a match that is partly set up counts as not ready.
bool KitchenGameHudMatchSource::HasServices() const {
    return RoundOf(_network) != nullptr && ScoreOf(_network) != nullptr && OrdersOf(_network) != nullptr;
}

float KitchenGameHudMatchSource::TimeRemaining() const {
    const RoundController* round = RoundOf(_network);
    return round != nullptr ? round->TimeRemaining.Value() : 0.0f;
}

int KitchenGameHudMatchSource::BlueScore() const {
    const ScoreService* score = ScoreOf(_network);
    return score != nullptr ? score->BlueScore() : 0;
}

int KitchenGameHudMatchSource::RedScore() const {
    const ScoreService* score = ScoreOf(_network);
    return score != nullptr ? score->RedScore() : 0;
}

bool KitchenGameHudMatchSource::IntroActive() const {
    const RoundController* round = RoundOf(_network);
    // The null test comes first and short-circuits, so without a round the intro counts as
    // inactive.
    return round != nullptr && round->IntroActive.Value();
}

std::string KitchenGameHudMatchSource::IntroRecipeOutput() const {
    const RoundController* round = RoundOf(_network);
    return round != nullptr ? round->IntroRecipeOutput.Value() : std::string();
}

std::vector<OrderState> KitchenGameHudMatchSource::AuthoritativeOrders() const {
    const OrderService* orders = OrdersOf(_network);
    // Both branches produce a list the caller owns, so changing it leaves the service's orders
    // alone.
    return orders != nullptr ? orders->AuthoritativeOrders() : std::vector<OrderState>{};
}

int KitchenGameHudMatchSource::SuccessCount() const {
    const OrderService* orders = OrdersOf(_network);
    return orders != nullptr ? orders->SuccessCount() : 0;
}

int KitchenGameHudMatchSource::FailedCount() const {
    const OrderService* orders = OrdersOf(_network);
    return orders != nullptr ? orders->FailedCount() : 0;
}

int KitchenGameHudMatchSource::SnapshotApplyVersion() const {
    const OrderService* orders = OrdersOf(_network);
    return orders != nullptr ? orders->SnapshotApplyVersion() : 0;
}

float KitchenGameHudMatchSource::RoundClockNow() const {
    const OrderService* orders = OrdersOf(_network);
    return orders != nullptr ? orders->RoundClockNow() : 0.0f;
}

bool KitchenGameHudMatchSource::OrderPatienceFrozen() const {
    const OrderService* orders = OrdersOf(_network);
    // Without an order service patience counts as running, not frozen.
    return orders != nullptr && orders->OrderPatienceFrozen();
}

}  // namespace HN::UI::Screens
