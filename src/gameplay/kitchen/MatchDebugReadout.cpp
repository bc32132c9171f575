#include "gameplay/kitchen/MatchDebugReadout.h"

#include <cmath>

#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/OrderSyncPolicy.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"

namespace Hobnook::Gameplay::Kitchen {

std::optional<std::string> MatchDebugReadout::BuildText(const RoundController* round, const ScoreService* score,
                                                        const OrderService* orders) {
    if (round == nullptr || score == nullptr || orders == nullptr) {
        return std::nullopt;
    }
    const int clock = static_cast<int>(std::ceil(round->TimeRemaining.Value()));
    std::string text = "SCORE " + std::to_string(score->BlueScore()) + "   TIME " + std::to_string(clock) + "s";
    if (!round->MatchActive.Value()) {
        text += "  [OVER]";
        if (round->StartGateStatus() != MatchStartGateStatus::NotWaiting) {
            text += std::string("   START_GATE=") + ToString(round->StartGateStatus());
        }
    }
    const std::vector<OrderState> shown = orders->AuthoritativeOrders();
    text += "   ORDERS(" + std::to_string(shown.size()) + ") ";
    text += "REV " + std::to_string(orders->OrderRevision()) + " HASH " +
            std::to_string(OrderSyncPolicy::ComputeIntegrity(shown)) + "/" + std::to_string(orders->OrderIntegrity()) +
            ": ";
    for (const OrderState& order : shown) {
        text += "#" + std::to_string(order.orderId) + "=" + order.recipeOutput + " ";
    }
    return text;
}

}  // namespace Hobnook::Gameplay::Kitchen
