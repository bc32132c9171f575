#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "gameplay/kitchen/OrderState.h"
#include "gameplay/kitchen/TeamType.h"

namespace Hobnook::Gameplay::Kitchen {

// The rules that differ between co-operative and versus matches: how often
// orders come, which team gets one, and which team a delivery serves.
class PvpOrderPolicy {
public:
    // Versus scenes and level ids start with "pvp_" in any letter case.
    static bool IsPvpLevelId(std::string_view id);
    static float OrderGenerationInterval(float baseInterval, int players, bool isPvp);
    static int CountPendingForTeam(const std::vector<OrderState>& orders, TeamType team);
    // Co-op: Blue while the total is below the cap. Versus: nothing at all
    // while Blue is at the cap; otherwise Red first when Red is below it,
    // then Blue.
    static void CollectTeamsToGenerate(bool isPvp, bool generating, int bluePending, int redPending,
                                       int coopPendingTotal, int maxPending, std::vector<TeamType>& destination);
    // Join orders 0 and 1 cook for Red, 2 and 3 for Blue.
    static std::optional<TeamType> TryTeamFromJoinOrder(int joinOrder);
    static std::optional<TeamType> TryResolveDeliveryTeam(bool isPvp, int joinOrder, TeamType counterTeam);
    static bool DeliveryOutputMatches(const OrderState& order, std::string_view output, bool isPvp,
                                      TeamType playerTeam);
    static int FindDeliveryMatchIndex(const std::vector<OrderState>& orders, std::string_view output, bool isPvp,
                                      TeamType playerTeam);
    static bool ShouldShowHudTicket(bool isPvp, TeamType orderTeam, bool localTeamKnown, TeamType localTeam);
};

}  // namespace Hobnook::Gameplay::Kitchen
