/*
 * Decides how often orders come, which team gets them, which order a delivery fills and which
 * tickets a player sees. It keeps no state: callers pass in the order list and the pending counts.
 * In pvp the teams are kept apart; otherwise new orders are marked Blue and matching ignores the
 * team.
 */
#include "gameplay/kitchen/PvpOrderPolicy.h"

#include <algorithm>

#include "gameplay/kitchen/KitchenGameplayMath.h"
#include "platform/engine/AsciiText.h"

namespace Hobnook::Gameplay::Kitchen {

bool PvpOrderPolicy::IsPvpLevelId(std::string_view id) {
    return Platform::Engine::AsciiText::StartsWithIgnoringCase(id, "pvp_");
}

float PvpOrderPolicy::OrderGenerationInterval(float baseInterval, int players, bool isPvp) {
    if (isPvp) {
        // Pvp does not scale by player count; the floor of 0.01 keeps a zero or negative setting
        // from giving no wait.
        return std::max(baseInterval, 0.01f);
    }
    return KitchenGameplayMath::ScaledOrderInterval(baseInterval, players);
}

int PvpOrderPolicy::CountPendingForTeam(const std::vector<OrderState>& orders, TeamType team) {
    return static_cast<int>(
        std::count_if(orders.begin(), orders.end(), [team](const OrderState& order) { return order.team == team; }));
}

void PvpOrderPolicy::CollectTeamsToGenerate(bool isPvp, bool generating, int bluePending, int redPending,
                                            int coopPendingTotal, int maxPending,
                                            std::vector<TeamType>& destination) {
    destination.clear();
    if (!generating) {
        return;
    }
    if (!isPvp) {
        if (KitchenGameplayMath::CanGenerateOrder(true, coopPendingTotal, maxPending)) {
            destination.push_back(TeamType::Blue);
        }
        return;
    }
    // Blue is asked first and gates both teams: if it cannot take an order, the list stays empty.
    // When both can, Red goes in before Blue.
    if (!KitchenGameplayMath::CanGenerateOrder(true, bluePending, maxPending)) {
        return;
    }
    if (KitchenGameplayMath::CanGenerateOrder(true, redPending, maxPending)) {
        destination.push_back(TeamType::Red);
    }
    destination.push_back(TeamType::Blue);
}

// Join orders 0 and 1 are Red, 2 and 3 are Blue, and others have no team.
std::optional<TeamType> PvpOrderPolicy::TryTeamFromJoinOrder(int joinOrder) {
    if (joinOrder < 0 || joinOrder > 3) {
        return std::nullopt;
    }
    return joinOrder < 2 ? TeamType::Red : TeamType::Blue;
}

std::optional<TeamType> PvpOrderPolicy::TryResolveDeliveryTeam(bool isPvp, int joinOrder, TeamType counterTeam) {
    if (isPvp) {
        return TryTeamFromJoinOrder(joinOrder);
    }
    return counterTeam;
}

bool PvpOrderPolicy::DeliveryOutputMatches(const OrderState& order, std::string_view output, bool isPvp,
                                           TeamType playerTeam) {
    // An empty output is refused first, or it would match an order whose recipeOutput is empty.
    if (output.empty() || order.recipeOutput != output) {
        return false;
    }
    return !isPvp || order.team == playerTeam;
}

int PvpOrderPolicy::FindDeliveryMatchIndex(const std::vector<OrderState>& orders, std::string_view output,
                                           bool isPvp, TeamType playerTeam) {
    if (output.empty()) {
        return -1;
    }
    // The first match wins, so of two equal orders the one earlier in the list is filled.
    for (std::size_t i = 0; i < orders.size(); ++i) {
        if (DeliveryOutputMatches(orders[i], output, isPvp, playerTeam)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool PvpOrderPolicy::ShouldShowHudTicket(bool isPvp, TeamType orderTeam, bool localTeamKnown, TeamType localTeam) {
    if (!isPvp) {
        return true;
    }
    // While the local team is unknown, pvp tickets stay hidden.
    return localTeamKnown && localTeam == orderTeam;
}

}  // namespace Hobnook::Gameplay::Kitchen
