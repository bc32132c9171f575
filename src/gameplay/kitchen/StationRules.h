#pragma once

#include <string_view>
#include <vector>

#include "gameplay/kitchen/KitchenActionType.h"

namespace Hobnook::Gameplay::Kitchen {

// The small decisions of the cutting and cooking stations, on plain inputs.
class StationRules {
public:
    static constexpr float MinCookSeconds = 0.01f;
    static constexpr float DefaultBurnTimeMultiplier = 1.4f;
    static constexpr float ChopStandingToleranceSq = 0.0225f;

    // A recipe's step as whole chops: halves go to the even neighbour, and
    // at least one chop is needed (2.5 -> 2, 3.5 -> 4, 0 -> 1).
    static int RequiredChops(float step);
    // Whether a board with this action takes an item. A chop board refuses
    // food that is already the output of a chop; a plated item never goes on.
    static bool CuttingBoardAccepts(KitchenActionType boardAction, bool hasPlate, bool hasActionRecipe,
                                    bool isChopOutput);
    // Players chop only while the match runs after its countdown; without a
    // round there is nothing to wait for.
    static bool RoundAllowsWork(bool hasRound, bool matchActive, float countdownSecondsLeft);
    // The chopper drifted too far from where the swing cycle started.
    static bool DriftedFromChopSpot(float distanceSq);
    static float CookSeconds(float step);
    static float BurnWindowSeconds(float cookSeconds, float burnTimeMultiplier);
    // The station's name in cooking reports: "fry", "oven" or "noicom".
    static std::string_view CookStationName(KitchenActionType action);
    // Which upstream belt hands over next when several feed one: the first
    // one from the round-robin index on (wrapping) that has an item waiting,
    // so a belt that never gets items does not hold the others back; -1 when
    // none has one.
    static int FirstPendingUpstream(int roundRobinIndex, const std::vector<bool>& hasPending);
};

}  // namespace Hobnook::Gameplay::Kitchen
